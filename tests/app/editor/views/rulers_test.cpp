// The rulers: step choice, label texts, beat names, and the ticks of a
// painted time ruler where the frames they name are drawn.
#include "ViewFixture.h"
#include "editorviews/RulerSteps.h"
#include "shellui/RulerUnits.h"

#include <algorithm>
#include <vector>

TEST(RulerStepsTest, TheSmallestStepAtLeastEightyPixelsWide)
{
    struct Case {
        double F;
        int major, half, minor, units;
    };
    const Case cases[] = {
        {4096, 10, 5, 1, 1},       // 7.43 s per 80 pixels: 10 s
        {1, 20, 10, 2, 10000},     // 80 frames: 2 ms
        {16384, 30, 15, 3, 1},     // 29.7 s: 30 s
        {1.0 / 64, 50, 25, 5, 1000000}, // 1.25 frames: 50 us
        {8192, 150, 75, 15, 10},   // 14.9 s: the 15-second row counts tenths
    };
    for (const Case& c : cases) {
        TimeRulerSteps s;
        ASSERT_TRUE(GetTimeRulerSteps(c.F, 44100, &s)) << c.F;
        EXPECT_EQ(s.major, c.major) << c.F;
        EXPECT_EQ(s.half, c.half) << c.F;
        EXPECT_EQ(s.minor, c.minor) << c.F;
        EXPECT_EQ(s.units, c.units) << c.F;
    }
    TimeRulerSteps none;
    EXPECT_FALSE(GetTimeRulerSteps(1e12, 44100, &none)); // more than 3000000 s per 80 pixels
    EXPECT_EQ(SampleSpacingFor(2).major, 100);
    EXPECT_EQ(SampleSpacingFor(0.25).major, 50);
    EXPECT_EQ(SampleSpacingFor(0.125).major, 10);
}

TEST(RulerStepsTest, AmplitudeLabelsInPercentAndDecibels)
{
    EXPECT_EQ(AmplitudeLabelText(50, true, true, "-INF"), "-6.00");
    EXPECT_EQ(AmplitudeLabelText(-25, true, true, "-INF"), "-12.00");
    EXPECT_EQ(AmplitudeLabelText(100, true, true, "-INF"), "0.00");
    EXPECT_EQ(AmplitudeLabelText(0, true, true, "-INF"), "-INF");
    EXPECT_EQ(AmplitudeLabelText(-50, true, false, "-INF"), " -50");
    EXPECT_EQ(AmplitudeLabelText(2.5, false, false, "-INF"), "2.5");
    EXPECT_EQ(VerticalLabelStep(0), 50);
    EXPECT_EQ(VerticalLabelStep(5), 1);
    EXPECT_EQ(VerticalLabelStep(8), 0.1);
}

TEST(RulerStepsTest, AmplitudeLabelsOfAShortLaneKeepATextHeightApart)
{
    constexpr int kText = 13;
    struct Case {
        int channels, top, bottom;
        double step;
        bool everyMarkLabelled;
    } cases[] = {
        {2, 0, 90, 10, false},   // a short stereo window: 10 % is about 2 pixels
        {1, 0, 60, 25, false},
        {2, 0, 1200, 10, true},  // tall enough for every label
        {1, 0, 800, 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottom);
        AmplitudeLanes lanes{};
        lanes.channels = c.channels;
        lanes.top = c.top;
        lanes.bottom = c.bottom;
        lanes.split = c.channels == 2 ? (c.top + c.bottom) / 2 : c.bottom;
        lanes.centre[0] = c.channels == 2 ? (c.top + lanes.split) / 2 : (c.top + c.bottom) / 2;
        lanes.centre[1] = (lanes.split + c.bottom) / 2;
        lanes.fullScale = (c.bottom - c.top) / (c.channels == 2 ? 4 : 2) - 4;
        const std::vector<AmplitudeMark> marks = AmplitudeMarks(lanes, c.step, kText);
        ASSERT_FALSE(marks.empty());
        bool allLabelled = true;
        for (int lane = 0; lane < c.channels; ++lane) {
            std::vector<int> rows;
            bool zero = false;
            for (const AmplitudeMark& m : marks) {
                if (m.lane != lane)
                    continue;
                EXPECT_GT(m.y, lane == 0 ? c.top : lanes.split) << "inside its lane";
                allLabelled = allLabelled && m.labelled;
                if (m.labelled)
                    rows.push_back(m.y);
                zero = zero || (m.percent == 0 && m.labelled);
            }
            EXPECT_TRUE(zero) << "the centre is always labelled";
            std::sort(rows.begin(), rows.end());
            for (std::size_t i = 1; i < rows.size(); ++i)
                EXPECT_GE(rows[i] - rows[i - 1], kText) << "lane " << lane << " row " << rows[i];
        }
        EXPECT_EQ(allLabelled, c.everyMarkLabelled);
    }
}

TEST(RulerStepsTest, BeatsAreNamedFromTheOriginBothWays)
{
    BeatInfo beats; // 4/4 at 120 BPM
    const BeatGridSpec grid = BeatGridFor(44100, beats);
    EXPECT_DOUBLE_EQ(grid.framesPerBeat, 22050);
    EXPECT_EQ(grid.beatsPerBar, 4);
    struct Case {
        std::int64_t i, bar;
        int beat;
    };
    const Case cases[] = {{0, 1, 1}, {3, 1, 4}, {4, 2, 1}, {-1, -1, 4}, {-3, -1, 2}, {-4, -1, 1}, {-5, -2, 4}};
    for (const Case& c : cases) {
        std::int64_t bar = 0;
        int beat = 0;
        BeatName(c.i, 4, &bar, &beat);
        EXPECT_EQ(bar, c.bar) << c.i;
        EXPECT_EQ(beat, c.beat) << c.i;
        // The editor's beat positions agree for the beat's own frame.
        int measure = 0, b = 0, tick = 0;
        beats.FrameToBeatPosition(44100, c.i * 22050, &measure, &b, &tick);
        EXPECT_EQ(measure, c.bar) << c.i;
        EXPECT_EQ(b, c.beat) << c.i;
    }
}

class TimeRulerTest : public ViewFixture {};

TEST_F(TimeRulerTest, TicksStandWhereTheirSecondsAreDrawn)
{
    const std::int64_t frames = 44100 * 60;
    const std::string path = Source("minute.wav", 1, std::vector<std::int16_t>(frames));
    Show(Document(path, 1, frames), 4096, 900, 300);
    const juce::Image image = Render();
    const juce::Colour line = ToColour(PaneColour(0, WaveColour::GuideLine));
    const juce::Colour back = ToColour(PaneColour(0, WaveColour::GuideBack));
    const RECT ruler = view->layout().timeRuler;
    const int ch = view->charHeight();
    int ticks = 0;
    for (int second = 1; second < 60; ++second) {
        const int x = static_cast<int>(view->FrameToX(44100LL * second));
        if (x >= ruler.right)
            break;
        const int height = second % 10 == 0 ? 2 * ch : second % 5 == 0 ? ch : ch / 2;
        EXPECT_TRUE(Same(image.getPixelAt(x, ruler.bottom - 1), line)) << second;
        EXPECT_TRUE(Same(image.getPixelAt(x, ruler.bottom - height), line)) << second;
        if (second % 10 != 0) {
            EXPECT_TRUE(Same(image.getPixelAt(x, ruler.bottom - height - 1), back)) << second;
        }
        ++ticks;
    }
    EXPECT_GT(ticks, 40);
}

TEST_F(TimeRulerTest, SampleModeTicksEveryTenScrollPositions)
{
    HorizontalRulerUnit.samples = TRUE;
    const std::int64_t frames = 44100 * 10;
    const std::string path = Source("samples.wav", 1, std::vector<std::int16_t>(frames));
    Show(Document(path, 1, frames), 64, 900, 300);
    const juce::Image image = Render();
    HorizontalRulerUnit.samples = FALSE;
    const juce::Colour line = ToColour(PaneColour(0, WaveColour::GuideLine));
    const RECT ruler = view->layout().timeRuler;
    const int ch = view->charHeight();
    for (int p = 10; p < 700; p += 10) {
        const int x = static_cast<int>(view->FrameToX(view->ScrollPosToFrame(p)));
        const int height = p % 100 == 0 ? 2 * ch : p % 50 == 0 ? ch : ch / 2;
        EXPECT_TRUE(Same(image.getPixelAt(x, ruler.bottom - height), line)) << p;
    }
}

TEST_F(TimeRulerTest, TheSelectionZoomTicksAtItsOwnScaleAndTheOuterTicksResumeAfterIt)
{
    const std::int64_t frames = 44100 * 60;
    const std::string path = Source("zoomed.wav", 1, std::vector<std::int16_t>(frames));
    // Seconds 2 to 3 at 64 frames a pixel: 80 pixels are 5120 frames, so the
    // range counts in 0.2 s steps (hundredths, minor every 0.02 s), the
    // outside at 4096 frames a pixel in 10 s steps (minor every second).
    frame.zoomStart = 44100 * 2;
    frame.zoomEnd = 44100 * 3;
    frame.zoomFramesPerPixel = 64;
    Show(Document(path, 1, frames), 4096, 1400, 300);
    view->showSelectionZoom = TRUE;
    view->DiscardBackBuffer();
    const juce::Image image = Render();
    const juce::Colour line = ToColour(PaneColour(0, WaveColour::GuideLine));
    const juce::Colour back = ToColour(PaneColour(0, WaveColour::GuideBack));
    const RECT ruler = view->layout().timeRuler;
    const int ch = view->charHeight();
    const auto tickHeight = [&](double seconds) {
        const int x = static_cast<int>(view->FrameToX(static_cast<std::int64_t>(44100 * seconds)));
        int height = 0;
        while (height < 2 * ch + 2 && Same(image.getPixelAt(x, ruler.bottom - 1 - height), line))
            ++height;
        return height;
    };
    struct Case {
        double seconds;
        int height;
    };
    // Inside: minor, half and major of the range's own row.
    for (const Case& c : {Case{2.02, ch / 2}, Case{2.1, ch}, Case{2.2, 2 * ch}, Case{2.54, ch / 2},
                          // Outside, before and after: whole seconds, every fifth at half height.
                          Case{1, ch / 2}, Case{4, ch / 2}, Case{5, ch}, Case{10, 2 * ch}})
        EXPECT_EQ(tickHeight(c.seconds), c.height) << c.seconds;
    // Between the inner ticks of the range nothing stands.
    const int between = static_cast<int>(view->FrameToX(static_cast<std::int64_t>(44100 * 2.03)));
    EXPECT_TRUE(Same(image.getPixelAt(between, ruler.bottom - 1), back));
}

TEST_F(TimeRulerTest, ADsdDocumentCountsItsPositionsAtItsOwnRate)
{
    const std::string path = Source("dsd.wav", 1, std::vector<std::int16_t>(44100));
    WaveDocument& doc = Document(path, 1, 44100);
    // 2.8224 MHz over 44100 Hz: 64 DSD samples a frame.
    doc.Dsd().dsdRate = 2822400 / 16;
    Show(doc, 64);
    EXPECT_EQ(view->DsdFactor(), 64u);
    HorizontalRulerUnit.samples = TRUE;
    EXPECT_EQ(view->TipPositionText(1000), "64000");
    HorizontalRulerUnit.samples = FALSE;
    EXPECT_EQ(view->TipPositionText(44100), "01s000.00ms");
    doc.Dsd().dsdRate = 0;
    HorizontalRulerUnit.samples = TRUE;
    EXPECT_EQ(view->TipPositionText(1000), "1000");
    HorizontalRulerUnit.samples = FALSE;
}

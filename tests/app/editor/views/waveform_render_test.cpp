// Known documents painted at several zooms: every column's top and bottom
// row against a direct scan of the samples, and the peak cache's columns
// against the same scan.
#include "ViewFixture.h"

#include <algorithm>
#include <functional>

namespace {

struct Known {
    const char* name;
    int channels;
    std::int64_t frames;
    std::function<std::vector<std::int16_t>(std::int64_t)> make; // interleaved
};

std::vector<std::int16_t> Square(std::int64_t frames, std::int64_t half, std::int16_t high, std::int16_t low)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i)
        s[static_cast<std::size_t>(i)] = (i / half) % 2 == 0 ? high : low;
    return s;
}

std::vector<std::int16_t> Interleave(const std::vector<std::int16_t>& left, const std::vector<std::int16_t>& right)
{
    std::vector<std::int16_t> s;
    for (std::size_t i = 0; i < left.size(); ++i) {
        s.push_back(left[i]);
        s.push_back(right[i]);
    }
    return s;
}

const Known kDocuments[] = {
    {"sine", 1, 600000, [](std::int64_t n) { return Sine(n, 44100.0 / 3.7, 20000); }},
    {"silence", 1, 300000, [](std::int64_t n) { return std::vector<std::int16_t>(static_cast<std::size_t>(n)); }},
    {"square", 1, 500000, [](std::int64_t n) { return Square(n, 30000, 32767, -32768); }},
    {"stereo", 2, 700000,
     [](std::int64_t n) { return Interleave(Sine(n, 5000, 30000), Square(n, 70000, 12000, -4000)); }},
};

struct Scan {
    int maximum, minimum;
};

Scan ScanColumn(const std::vector<std::int16_t>& s, int channels, int channel, std::int64_t from, std::int64_t to)
{
    Scan r{-32768, 32767};
    for (std::int64_t f = from; f < to; ++f) {
        const int v = s[static_cast<std::size_t>(f * channels + channel)];
        r.maximum = std::max(r.maximum, v);
        r.minimum = std::min(r.minimum, v);
    }
    return r;
}

} // namespace

class WaveformRenderTest : public ViewFixture {
protected:
    std::unique_ptr<CQVTWaveEditor> MakePane() override
    {
        if (makeEditLike)
            return std::make_unique<EditLikePane>();
        return ViewFixture::MakePane();
    }
    bool makeEditLike = false;
};

TEST_F(WaveformRenderTest, EveryColumnSpansTheSamplesUnderIt)
{
    const juce::Colour wave = ToColour(PaneColour(0, WaveColour::LeftWave));
    const juce::Colour over = ToColour(PaneColour(0, WaveColour::WaveOverBack));
    for (const Known& known : kDocuments) {
        const std::vector<std::int16_t> samples = known.make(known.frames);
        const std::string path = Source(std::string(known.name) + ".wav", known.channels, samples);
        WaveDocument& doc = Document(path, known.channels, known.frames);
        for (double F : {256.0, 1024.0, 4096.0}) {
            SCOPED_TRACE(std::string(known.name) + " at " + std::to_string(static_cast<int>(F)));
            Show(doc, F);
            const juce::Image image = Render();
            const PaneLayout& layout = view->layout();
            const LaneMetrics metrics = LaneMetrics::From(layout, 0, 1, known.channels);
            const std::int64_t columns = known.frames / static_cast<std::int64_t>(F);
            const std::int64_t drawn = std::min<std::int64_t>(columns, layout.wave.right - layout.wave.left);
            ASSERT_GT(drawn, 50);
            int checked = 0;
            for (std::int64_t k = 0; k < drawn; ++k) {
                const int x = static_cast<int>(layout.wave.left + k);
                const std::int64_t from = k * static_cast<std::int64_t>(F);
                for (int lane = 0; lane < known.channels; ++lane) {
                    const Scan scan = ScanColumn(samples, known.channels, lane, from, from + static_cast<std::int64_t>(F));
                    const ColumnSpan expected = JoinedPeakColumn(metrics, lane, scan.maximum, scan.minimum);
                    const int top = lane == 0 ? layout.wave.top : layout.laneSplitY + 1;
                    const int bottom = lane == 0 ? layout.laneSplitY : layout.wave.bottom;
                    int first = 0, end = 0;
                    ASSERT_TRUE(ColumnExtent(image, x, top, bottom, wave, &first, &end)) << "column " << k;
                    ASSERT_EQ(first, expected.top) << "column " << k << " lane " << lane;
                    ASSERT_EQ(end, expected.bottom) << "column " << k << " lane " << lane;
                    ++checked;
                }
            }
            EXPECT_EQ(checked, drawn * known.channels);
            // Right of the end of the data: the over-back colour, no columns.
            if (columns < layout.wave.right - layout.wave.left) {
                const int xEnd = static_cast<int>(layout.wave.left + columns);
                for (int x = xEnd; x < layout.wave.right; x += 7)
                    EXPECT_TRUE(Same(image.getPixelAt(x, layout.wave.top + 5), over)) << x;
            }
        }
        // The cache's columns are the same extremes.
        ASSERT_EQ(cache.OpenReader(path.c_str(), 1024, 0), 2);
        for (std::int64_t k = 0; k < 100; ++k) {
            int v[4];
            cache.ReadNextPeak(&v[0], &v[1], &v[2], &v[3]);
            for (int ch = 0; ch < known.channels; ++ch) {
                const Scan scan = ScanColumn(samples, known.channels, ch, k * 1024, (k + 1) * 1024);
                ASSERT_EQ(v[2 * ch], scan.maximum) << known.name << " " << k;
                ASSERT_EQ(v[2 * ch + 1], scan.minimum) << known.name << " " << k;
            }
        }
        cache.CloseReader();
    }
}

TEST_F(WaveformRenderTest, AStereoPaneIsWrittenAsAPicture)
{
    const std::int64_t frames = 2000000;
    const std::vector<std::int16_t> samples =
        Interleave(Sine(frames, 44100.0 / 2, 28000), Sine(frames, 44100.0 / 5, 9000));
    const std::string path = Source("picture.wav", 2, samples);
    WaveDocument& doc = Document(path, 2, frames);
    Show(doc, 4096, 900, 360);
    const juce::Image image = Render();
    EXPECT_TRUE(winui::SaveImageAsPng(image, OutputPath("stereo_pane.png")));
    makeEditLike = true;
    Show(doc, 2048, 900, 360);
    EXPECT_TRUE(winui::SaveImageAsPng(Render(), OutputPath("stereo_edit_pane.png")));
    makeEditLike = false;
    // The lane separator runs across in the centre colour.
    const int split = view->layout().laneSplitY;
    EXPECT_TRUE(Same(image.getPixelAt(view->layout().wave.left + 300, split), ToColour(PaneColour(0, WaveColour::Centre))));
}

TEST_F(WaveformRenderTest, ALaneMarginKeepsItsRowsFreeAtFullScale)
{
    const juce::Colour wave = ToColour(PaneColour(0, WaveColour::LeftWave));
    const std::int64_t frames = 300000;
    // Both extremes in every column.
    const std::vector<std::int16_t> mono = Square(frames, 100, 32767, -32768);
    const std::vector<std::int16_t> stereo = Interleave(mono, mono);
    for (const int channels : {1, 2})
        for (const int margin : {0, 1, 5}) {
            SCOPED_TRACE(std::to_string(channels) + " channels, margin " + std::to_string(margin));
            const std::string path =
                Source("full" + std::to_string(channels) + ".wav", channels, channels == 2 ? stereo : mono);
            WaveDocument& doc = Document(path, channels, frames);
            Show(doc, 1024);
            view->SetLaneMargin(margin);
            const juce::Image image = Render();
            const PaneLayout& layout = view->layout();
            const LaneMetrics metrics = LaneMetrics::From(layout, margin, 1, channels);
            for (int x = layout.wave.left; x < layout.wave.left + 200; x += 13)
                for (int lane = 0; lane < channels; ++lane) {
                    const int top = lane == 0 ? layout.wave.top : layout.laneSplitY + 1;
                    const int bottom = lane == 0 ? layout.laneSplitY : layout.wave.bottom;
                    int first = 0, end = 0;
                    ASSERT_TRUE(ColumnExtent(image, x, top, bottom, wave, &first, &end)) << x;
                    const ColumnSpan expected = JoinedPeakColumn(metrics, lane, 32767, -32768);
                    EXPECT_EQ(first, expected.top) << x;
                    EXPECT_EQ(end, expected.bottom) << x;
                    // Full scale reaches the margin (within the rounding of an odd height) and no further.
                    if (lane == 0) {
                        EXPECT_GE(first, layout.wave.top + margin) << x;
                        EXPECT_LE(first, layout.wave.top + margin + 1) << x;
                    }
                    if (lane == channels - 1) {
                        EXPECT_LE(end, layout.wave.bottom - margin) << x;
                        EXPECT_GE(end, layout.wave.bottom - margin - 1) << x;
                    }
                }
        }
}

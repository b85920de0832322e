// A pane on its window: fitting and zoom steps, a missing source reported
// once after the paint, sample lines and markers, the selection zoom.
#include "ViewFixture.h"

#include <filesystem>

// Counts how often the back buffer's picture is drawn anew.
class CountingPane : public CQVTWaveEditor {
public:
    BOOL DrawWaveform(CDC* dc) override
    {
        ++drawn;
        return CQVTWaveEditor::DrawWaveform(dc);
    }
    int drawn = 0;
};

class PaneBehaviourTest : public ViewFixture {
protected:
    std::unique_ptr<CQVTWaveEditor> MakePane() override
    {
        if (editLike)
            return std::make_unique<EditLikePane>();
        if (counting)
            return std::make_unique<CountingPane>();
        return ViewFixture::MakePane();
    }
    bool editLike = false;
    bool counting = false;
};

TEST_F(PaneBehaviourTest, FittingAndZoomStepsOnTheWindow)
{
    const std::int64_t frames = 1000000;
    const std::string path = Source("fit.wav", 1, Sine(frames, 1000, 1000));
    WaveDocument& doc = Document(path, 1, frames);
    Show(doc, 1);
    EXPECT_EQ(view->maxFramesPerPixel(), 4096); // attaching: cap 5000
    // An 800-pixel wave area.
    view->MoveWindow(0, 0, 800 + ::GetSystemMetrics(SM_CXVSCROLL) + view->rulerWidth(), 300);
    view->FitToWindow();
    EXPECT_EQ(view->framesPerPixel(), 2048);
    EXPECT_EQ(view->maxFramesPerPixel(), 4096);
    EXPECT_FALSE(view->ZoomOut()); // to 4096, the maximum
    EXPECT_EQ(view->framesPerPixel(), 4096);
    EXPECT_FALSE(view->ZoomOut());
    EXPECT_EQ(view->framesPerPixel(), 4096);
    for (int i = 0; i < 17; ++i)
        view->ZoomIn();
    EXPECT_EQ(view->framesPerPixel(), 1.0 / 32);
    EXPECT_FALSE(view->ZoomIn());
    EXPECT_EQ(view->framesPerPixel(), 1.0 / 64);
    // The horizontal range reaches the end of the data in frames now.
    SCROLLINFO64 info;
    view->HorizontalBar().GetScrollInfo64(&info, SIF_RANGE);
    EXPECT_EQ(info.nMax, frames + 1);
    // Seven vertical steps reach 128.
    for (int i = 1; i < 7; ++i)
        EXPECT_TRUE(view->ZoomInVertical());
    EXPECT_FALSE(view->ZoomInVertical());
    EXPECT_EQ(view->verticalZoom().factor, 128);
    EXPECT_FALSE(view->ZoomInVerticalAt(0.5, CPoint(100, 100)));
    // Back to 1, then in at a point: the amplitude under it stays under it.
    while (view->ZoomOutVertical()) {
    }
    view->Invalidate(FALSE);
    Render();
    const CPoint at(200, view->layout().wave.top + 30);
    const double amplitude = view->Amplitudes().YToAmplitude(at.y);
    EXPECT_TRUE(view->ZoomInVerticalAt(amplitude, at));
    EXPECT_TRUE(view->ZoomInVerticalAt(amplitude, at));
    EXPECT_EQ(view->verticalZoom().factor, 4);
    EXPECT_NEAR(view->Amplitudes().YToAmplitude(at.y), amplitude, 0.01);
    EXPECT_TRUE(view->ZoomOutVerticalAt(amplitude, at));
    EXPECT_EQ(view->verticalZoom().factor, 2);
    EXPECT_NEAR(view->Amplitudes().YToAmplitude(at.y), amplitude, 0.01);
}

// Wheel and pinch steps come faster than paints: every step at a point keeps
// the frame under it, and the view's start and visible range follow at once.
TEST_F(PaneBehaviourTest, ZoomStepsAtAPointKeepItsFrameThereWithoutAPaintBetween)
{
    const std::int64_t frames = 1000000;
    const std::string path = Source("steps.wav", 1, Sine(frames, 1000, 1000));
    WaveDocument& doc = Document(path, 1, frames);
    Show(doc, 512);
    view->MoveWindow(0, 0, 800 + ::GetSystemMetrics(SM_CXVSCROLL) + view->rulerWidth(), 300);
    view->ScrollToFrame(100000, FALSE);
    Render();
    const std::int64_t x = view->layout().wave.left + 300;
    const std::int64_t frame = view->XToFrame(x);
    for (bool in : {true, true, true, false, false}) {
        SCOPED_TRACE(view->framesPerPixel());
        ASSERT_TRUE(in ? view->ZoomInAt(frame, x) : view->ZoomOutAt(frame, x));
        EXPECT_NEAR(static_cast<double>(view->FrameToX(frame)), static_cast<double>(x), 1.0);
        EXPECT_LT(view->firstVisibleFrame(), frame);
        EXPECT_GT(view->lastVisibleFrame(), frame);
        EXPECT_NEAR(static_cast<double>(view->lastVisibleFrame() - view->firstVisibleFrame()),
                    800 * view->framesPerPixel(), view->framesPerPixel() + 1);
    }
}

TEST_F(PaneBehaviourTest, AMissingSourceIsReportedOnceAfterThePaintAndLeftBlank)
{
    const std::int64_t frames = 100000;
    const std::string kept = Source("kept.wav", 1, Sine(frames, 500, 20000));
    const std::string lost = Source("lost.wav", 1, Sine(frames, 500, 20000));
    documents.push_back(std::make_unique<WaveDocument>(kept.c_str(), 0, 44100, 16, 1));
    WaveDocument& doc = *documents.back();
    ASSERT_TRUE(doc.AppendFileRange(kept.c_str(), frames, 44100, 0, frames, 16, 0, false, nullptr));
    ASSERT_TRUE(doc.AppendFileRange(lost.c_str(), frames, 44100, 0, frames, 16, 0, false, nullptr));
    std::filesystem::remove(lost);
    Show(doc, 512);
    const juce::Image image = Render();
    EXPECT_EQ(boxesDuringPaint, 0);
    winui::PumpPendingMessages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "File not found:" + lost);
    // The kept segment is drawn, the lost one left blank.
    const RECT wave = view->layout().wave;
    const juce::Colour ink = ToColour(PaneColour(0, WaveColour::LeftWave));
    int first = 0, end = 0;
    EXPECT_TRUE(ViewFixture::ColumnExtent(image, wave.left + 50, wave.top, wave.bottom, ink, &first, &end));
    EXPECT_FALSE(ViewFixture::ColumnExtent(image, wave.left + 250, wave.top, wave.bottom, ink, &first, &end));
    // Painting again asks nobody again.
    for (int i = 0; i < 3; ++i) {
        view->Invalidate(FALSE);
        Render();
        winui::PumpPendingMessages();
    }
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(PaneBehaviourTest, SampleLinesThroughEverySampleAndMarkersFromOneSixteenth)
{
    editLike = true;
    const std::int64_t frames = 5000;
    std::vector<std::int16_t> s(frames);
    for (std::int64_t i = 0; i < frames; ++i)
        s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i % 40 < 20 ? 12000 : -8000);
    const std::string path = Source("lines.wav", 1, s);
    WaveDocument& doc = Document(path, 1, frames);
    const juce::Colour ink = ToColour(PaneColour(1, WaveColour::LeftWave));
    for (double F : {0.25, 1.0 / 8, 1.0 / 16}) {
        SCOPED_TRACE(F);
        Show(doc, F);
        const juce::Image image = Render();
        const LaneMetrics metrics = LaneMetrics::From(view->layout(), 0, 1, 1);
        int vertices = 0;
        for (std::int64_t a = 0; view->FrameToX(a) < view->layout().wave.right - 2; ++a) {
            const int x = static_cast<int>(view->FrameToX(a));
            const int y = SamplePointY(metrics, 0, s[static_cast<std::size_t>(a)]);
            ASSERT_TRUE(Same(image.getPixelAt(x, y), ink)) << a;
            ++vertices;
            // Markers only at 1/16 and closer: two rows above a flat stretch.
            if (a % 20 > 2 && a % 20 < 18) {
                EXPECT_EQ(Same(image.getPixelAt(x - 2, y - 2), ink), F <= 1.0 / 16) << a;
            }
        }
        EXPECT_GT(vertices, 10);
    }
}

TEST_F(PaneBehaviourTest, TheSelectionZoomTakesItsColourAndInTheEditPaneItsOwnScale)
{
    const std::int64_t frames = 400000;
    const std::string path = Source("zoom.wav", 1, Sine(frames, 700, 25000));
    WaveDocument& doc = Document(path, 1, frames);
    frame.zoomStart = 100 * 512;
    frame.zoomEnd = 150 * 512;
    frame.zoomFramesPerPixel = 128;
    const juce::Colour zoomInk = ToColour(PaneColour(0, WaveColour::WaveSelectZoom));
    const juce::Colour ink = ToColour(PaneColour(0, WaveColour::LeftWave));
    Show(doc, 512);
    juce::Image image = Render();
    const RECT wave = view->layout().wave;
    int first = 0, end = 0;
    EXPECT_TRUE(ViewFixture::ColumnExtent(image, wave.left + 120, wave.top, wave.bottom, zoomInk, &first, &end));
    EXPECT_FALSE(ViewFixture::ColumnExtent(image, wave.left + 120, wave.top, wave.bottom, ink, &first, &end));
    EXPECT_TRUE(ViewFixture::ColumnExtent(image, wave.left + 160, wave.top, wave.bottom, ink, &first, &end));
    EXPECT_EQ(view->FrameToX(frame.zoomEnd), wave.left + 150);

    // Shown at its own scale: 50 columns of 512 frames become 200 of 128.
    view->showSelectionZoom = TRUE;
    view->DiscardBackBuffer();
    view->Invalidate(FALSE);
    image = Render();
    EXPECT_EQ(view->FrameToX(frame.zoomEnd), wave.left + 100 + 200);
    EXPECT_TRUE(ViewFixture::ColumnExtent(image, wave.left + 290, wave.top, wave.bottom, zoomInk, &first, &end));
    EXPECT_TRUE(ViewFixture::ColumnExtent(image, wave.left + 310, wave.top, wave.bottom, ink, &first, &end));
}

namespace {

// 32-bit mono frames of the format tag: a 16-bit stereo file has the same
// byte and block sizes, so its header needs only its tag, channels and depth.
void WriteWave32(const std::string& path, int tag, int frames)
{
    WriteWave16(path, 2, std::vector<std::int16_t>(static_cast<std::size_t>(frames) * 2));
    std::vector<unsigned char> b = ReadAllBytes(path);
    b[20] = static_cast<unsigned char>(tag);
    b[22] = 1;
    b[34] = 32;
    WriteAllBytes(path, b);
}

} // namespace

TEST_F(PaneBehaviourTest, WaveFileFormatsAndTheirOpenStatus)
{
    const std::string pcm = folders.Sources().file("pcm32.wav");
    const std::string floats = folders.Sources().file("float32.wav");
    WriteWave32(pcm, 1, 1000);
    WriteWave32(floats, 3, 1000);
    std::uint32_t rate = 0;
    std::uint16_t channels = 0, bits = 0;
    std::int64_t frames = -1, offset = -1;
    EXPECT_EQ(GetWaveFileFormat(pcm.c_str(), &rate, &channels, &bits, &frames, &offset), 2);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(bits, 32);
    EXPECT_EQ(frames, 1000);
    EXPECT_EQ(offset, 44);
    frames = -1;
    EXPECT_EQ(GetWaveFileFormat(floats.c_str(), &rate, &channels, &bits, &frames, &offset), 1);
    EXPECT_EQ(frames, -1); // unchanged
    EXPECT_EQ(GetWaveFileFormat(folders.Sources().file("none.wav").c_str(), &rate, &channels, &bits, &frames, &offset),
              0);
    // A file that is not usable leaves the pane without a path: an empty pane at 1024.
    view = MakePane();
    ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr));
    EXPECT_EQ(view->OpenFile(floats.c_str()), 1);
    view->UpdateSideControls();
    EXPECT_EQ(view->framesPerPixel(), 1024);
    EXPECT_EQ(view->OpenFile(pcm.c_str()), 2);
    EXPECT_EQ(view->lengthFrames(), 1000);
}

TEST_F(PaneBehaviourTest, ScrollMessagesKeepThePictureUnlessThePositionMoves)
{
    const std::int64_t frames = 2000000;
    const std::string path = Source("scroll.wav", 1, Sine(frames, 3000, 12000));
    WaveDocument& doc = Document(path, 1, frames);
    counting = true;
    Show(doc, 256);
    auto& pane = dynamic_cast<CountingPane&>(*view);
    view->ScrollToFrame(256 * 50, FALSE);
    view->Invalidate(FALSE);
    Render();
    struct Case {
        UINT message;
        UINT code;
        bool redrawn;
    };
    const Case cases[] = {
        {WM_HSCROLL, SB_ENDSCROLL, false}, {WM_HSCROLL, SB_LINERIGHT, true}, {WM_HSCROLL, SB_PAGERIGHT, true},
        {WM_HSCROLL, SB_LEFT, true},       {WM_HSCROLL, SB_LINELEFT, false}, {WM_HSCROLL, SB_LEFT, false},
        {WM_VSCROLL, SB_TOP, false},       {WM_VSCROLL, SB_ENDSCROLL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.message) + " code " + std::to_string(c.code));
        const int before = pane.drawn;
        view->SendMessage(c.message, c.code, 0);
        const juce::Image shown = Render();
        EXPECT_EQ(pane.drawn > before, c.redrawn);
        // What the pane shows is what a fresh paint of the same place shows.
        view->DiscardBackBuffer();
        view->Invalidate(FALSE);
        const juce::Image fresh = Render();
        const RECT& wave = view->layout().wave;
        for (int x = wave.left; x < wave.right; x += 17)
            for (int y = 0; y < wave.bottom; y += 11)
                ASSERT_EQ(shown.getPixelAt(x, y), fresh.getPixelAt(x, y)) << x << "," << y;
    }
    // A vertical step where there is room draws anew.
    view->ZoomInVertical();
    Render();
    const int before = pane.drawn;
    view->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    Render();
    EXPECT_GT(pane.drawn, before);
}

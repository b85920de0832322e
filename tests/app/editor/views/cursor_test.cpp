// The cursor column: opaque over a saved copy of the pixels, inverted on
// the pane's own pixels, limited to one lane, carried along by scrolling.
#include "ViewFixture.h"

namespace {

class LowerLanePane : public CQVTWaveEditor {
public:
    int GetSelectedChannel() override { return 2; }
};

int CountColumnsWith(const juce::Image& image, const RECT& area, juce::Colour colour, int* lastX)
{
    int n = 0;
    for (int x = area.left; x < area.right; ++x)
        for (int y = area.top; y < area.bottom; ++y)
            if (Same(image.getPixelAt(x, y), colour)) {
                ++n;
                *lastX = x;
                break;
            }
    return n;
}

bool SameImage(const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (!Same(a.getPixelAt(x, y), b.getPixelAt(x, y)))
                return false;
    return true;
}

} // namespace

class CursorTest : public ViewFixture {
protected:
    std::unique_ptr<CQVTWaveEditor> MakePane() override
    {
        if (lowerLane)
            return std::make_unique<LowerLanePane>();
        return ViewFixture::MakePane();
    }
    void ShowSine(int channels = 1)
    {
        const std::int64_t frames = 400000;
        std::vector<std::int16_t> s = Sine(frames * channels, 3000, 25000);
        const std::string path = Source("cursor.wav", channels, s);
        Show(Document(path, channels, frames), 1024);
        before = Render();
    }
    bool lowerLane = false;
    juce::Image before;
};

TEST_F(CursorTest, AnOpaqueCursorPutsBackThePixelsItCoveredWhenItMoves)
{
    ShowSine();
    const juce::Colour cursor = ToColour(PaneColour(0, WaveColour::Cursor));
    const RECT wave = view->layout().wave;
    const std::int64_t a = 100 * 1024, b = 250 * 1024;
    view->DrawCursorInClient(a, TRUE, FALSE);
    view->DrawCursorInClient(a, TRUE, FALSE); // twice at one frame: the saved column stays clean
    juce::Image image = Render();
    const int xa = static_cast<int>(view->FrameToX(a));
    for (int y = wave.top; y < wave.bottom; ++y)
        ASSERT_TRUE(Same(image.getPixelAt(xa, y), cursor)) << y;
    view->DrawCursorInClient(b, TRUE, FALSE);
    image = Render();
    int lastX = 0;
    EXPECT_EQ(CountColumnsWith(image, wave, cursor, &lastX), 1);
    EXPECT_EQ(lastX, view->FrameToX(b));
    // Hidden: the pane is as it was.
    {
        CClientDC dc(view.get());
        view->RestoreCursorBackground(&dc);
    }
    EXPECT_TRUE(SameImage(Render(), before));
}

TEST_F(CursorTest, AnInvertedCursorDrawnAndErasedLeavesThePaneAsItWas)
{
    ShowSine();
    const RECT wave = view->layout().wave;
    const std::int64_t a = 300 * 1024;
    view->MoveInvertedCursor(a, TRUE);
    EXPECT_TRUE(view->cursorInverted());
    juce::Image image = Render();
    const int x = static_cast<int>(view->FrameToX(a));
    for (int y = wave.top; y < wave.bottom; y += 3) {
        const juce::Colour was = before.getPixelAt(x, y);
        const juce::Colour now = image.getPixelAt(x, y);
        ASSERT_EQ(now.getRed(), 255 - was.getRed()) << y;
        ASSERT_EQ(now.getBlue(), 255 - was.getBlue()) << y;
    }
    // The play-cursor step: erase at the new frame, then move there.
    view->EraseInvertedCursor(a + 5 * 1024);
    view->MoveInvertedCursor(a + 5 * 1024, TRUE);
    view->EraseInvertedCursor(a + 9 * 1024);
    EXPECT_TRUE(SameImage(Render(), before));
    // Beyond the end of the data the inverted style draws nothing.
    view->DrawCursorInClient(view->lengthFrames() + 50 * 1024, FALSE, TRUE);
    EXPECT_TRUE(SameImage(Render(), before));
}

TEST_F(CursorTest, AChannelPickLimitsTheColumnToItsLane)
{
    lowerLane = true;
    ShowSine(2);
    const juce::Colour cursor = ToColour(PaneColour(0, WaveColour::Cursor));
    const RECT wave = view->layout().wave;
    const std::int64_t a = 40 * 1024;
    view->DrawCursorInClient(a, TRUE, FALSE);
    const juce::Image image = Render();
    const int x = static_cast<int>(view->FrameToX(a));
    const int half = wave.top + (wave.bottom - wave.top) / 2;
    for (int y = wave.top; y < wave.bottom; ++y)
        ASSERT_EQ(Same(image.getPixelAt(x, y), cursor), y >= half) << y;
}

TEST_F(CursorTest, OutsideTheViewNothingIsDrawnAndScrollingCarriesTheColumn)
{
    const std::int64_t frames = 400000;
    const std::string path = Source("quiet.wav", 1, std::vector<std::int16_t>(frames));
    Show(Document(path, 1, frames), 256);
    before = Render();
    const juce::Colour cursor = ToColour(PaneColour(0, WaveColour::Cursor));
    const RECT wave = view->layout().wave;
    // Left of the first visible frame: nothing, and the column is forgotten.
    view->ScrollToFrame(100 * 256, FALSE);
    view->Invalidate(FALSE);
    Render();
    view->DrawCursorInClient(10, TRUE, FALSE);
    EXPECT_EQ(view->drawnCursorX(), -1);
    int lastX = 0;
    EXPECT_EQ(CountColumnsWith(Render(), wave, cursor, &lastX), 0);

    // Ten lines right: the drawn column moves ten pixels left with the pixels.
    view->SetCursorFrame(200 * 256);
    view->Invalidate(FALSE);
    Render();
    const std::int64_t x0 = view->drawnCursorX();
    ASSERT_EQ(x0, view->FrameToX(200 * 256));
    for (int i = 0; i < 10; ++i)
        view->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    const juce::Image image = Render();
    EXPECT_EQ(view->drawnCursorX(), x0 - 10);
    EXPECT_EQ(CountColumnsWith(image, wave, cursor, &lastX), 1);
    EXPECT_EQ(lastX, x0 - 10);
}

TEST_F(CursorTest, AnOpaqueCursorPastTheEndOfTheDataPutsBackWhatItCovered)
{
    // A recording runs on past the document's end: the cursor moves column
    // by column over the empty area and leaves no lines behind.
    ShowSine();
    const juce::Colour cursor = ToColour(PaneColour(0, WaveColour::Cursor));
    const RECT wave = view->layout().wave;
    const std::int64_t end = view->lengthFrames();
    ASSERT_LT(view->FrameToX(end) + 60, wave.right);
    for (std::int64_t k = 1; k <= 50; ++k)
        view->DrawCursorInClient(end + k * 1024, TRUE, FALSE);
    int lastX = 0;
    EXPECT_EQ(CountColumnsWith(Render(), wave, cursor, &lastX), 1);
    EXPECT_EQ(lastX, view->FrameToX(end + 50 * 1024));
}

TEST_F(CursorTest, APaintOverAnInvertedCursorLeavesNoInvertedColumnBehind)
{
    // The paint puts the back buffer's picture over the inversion; whatever
    // cursor comes next must not invert that column again.
    ShowSine();
    const juce::Colour cursor = ToColour(PaneColour(0, WaveColour::Cursor));
    const RECT wave = view->layout().wave;
    const std::int64_t a = 120 * 1024, b = 200 * 1024;
    for (const std::int64_t next : {a, b}) {
        view->MoveInvertedCursor(a, TRUE);
        view->Invalidate(FALSE);
        Render();
        view->DrawCursorInClient(next, TRUE, FALSE);
        const juce::Image image = Render();
        const int x = static_cast<int>(view->FrameToX(next));
        for (int column = wave.left; column < wave.right; ++column) {
            if (column == x)
                continue;
            for (int y = wave.top; y < wave.bottom; y += 7)
                ASSERT_TRUE(Same(image.getPixelAt(column, y), before.getPixelAt(column, y)))
                    << "next " << next << " column " << column << " y " << y;
        }
        ASSERT_TRUE(Same(image.getPixelAt(x, (wave.top + wave.bottom) / 2), cursor));
        view->DrawCursorInClient(next, FALSE, FALSE);
    }
}

// The overview's lane edges, its pointer tip and the envelope drag that
// scrolls it, driven by messages as a user drives them.
#include "EditorFrameFixture.h"

#include "editorviews/PaneLayout.h"
#include "editorviews/WaveColours.h"
#include "editorwindow/WaveEditorFrame.h"
#include "resource_mainframe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

juce::Colour ToColour(COLORREF c)
{
    return juce::Colour(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

class OverviewWindowTest : public EditorFrameTest {
protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        if (IsSkipped())
            return;
        editor = Open(source);
        ASSERT_NE(editor, nullptr);
        overview = editor->OverviewView();
        ASSERT_NE(overview, nullptr);
        overview->TakeScrollPositions();
    }

    void Move(CPoint at, UINT keys = 0) { overview->SendMessage(WM_MOUSEMOVE, keys, MAKELPARAM(at.x, at.y)); }
    CPoint WaveMiddle() const
    {
        const RECT& wave = overview->layout().wave;
        return CPoint((wave.left + wave.right) / 2, (wave.top + wave.bottom) / 2);
    }
    // The window point of the lane's point.
    CPoint Handle(int pointIndex) const
    {
        EnvelopeEditor& envelope = overview->Envelope();
        for (const CEnvelopePoint& v : envelope.Layout())
            if (v.handle && v.pointIndex == pointIndex)
                return CPoint(envelope.LayoutRect().left + v.x, envelope.LayoutRect().top + v.y);
        ADD_FAILURE() << "no handle " << pointIndex;
        return CPoint();
    }
    // A volume point added with the input tool, back in the Edit mode.
    AutomationData AddVolumePoint(CPoint at)
    {
        Command(editor, IDM_OVERVIEW_VOLUME);
        Command(editor, IDM_CURSOR_AUTOMATION);
        overview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        overview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        Command(editor, IDM_CURSOR_EDIT);
        AutomationData point;
        EXPECT_EQ(editor->Model().Automation().GetPointCount(AUTOMATION_VOLUME), 2);
        editor->Model().Automation().GetPoint(AUTOMATION_VOLUME, 1, &point);
        return point;
    }

    void HoldPastTheRightEdge(bool markDrag);

    CQVTWaveEditFrame* editor = nullptr;
    CQVTWaveDispWnd* overview = nullptr;
};

TEST_F(OverviewWindowTest, AFullScaleSquareStopsOnePixelShortOfTheLaneEdges)
{
    const std::string square = files_.file("square.wav");
    const std::string make = "sox -D -n -r 44100 -c 2 -b 16 '" + square + "' synth 0.5 square 441 norm 0 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const std::vector<std::int16_t> samples = SoxSamples(square);
    ASSERT_FALSE(samples.empty());
    const int maximum = *std::max_element(samples.begin(), samples.end());
    const int minimum = *std::min_element(samples.begin(), samples.end());
    ASSERT_GE(maximum, 32766);
    CQVTWaveEditFrame* full = Open(square);
    ASSERT_NE(full, nullptr);
    CQVTWaveDispWnd* pane = full->OverviewView();
    // Every column holds both halves of a period.
    ASSERT_GT(pane->framesPerPixel(), 50);
    const juce::Image image = winui::RenderWindow(pane->m_hWnd);
    const PaneLayout& layout = pane->layout();
    const RECT& wave = layout.wave;
    const LaneMetrics metrics = LaneMetrics::From(layout, 1, 1, 2);
    const juce::Colour colour[2] = {ToColour(PaneColour(0, WaveColour::LeftWave)),
                                    ToColour(PaneColour(0, WaveColour::RightWave))};
    const int end = static_cast<int>(std::min<std::int64_t>(pane->FrameToX(kFrames), wave.right));
    ASSERT_GT(end - wave.left, 100);
    for (int x = wave.left + 2; x < end; x += 7)
        for (int lane = 0; lane < 2; ++lane) {
            const int top = lane == 0 ? wave.top : layout.laneSplitY + 1;
            const int bottom = lane == 0 ? layout.laneSplitY : wave.bottom;
            int first = -1, last = -1;
            for (int y = top; y < bottom; ++y)
                if (image.getPixelAt(x, y) == colour[lane]) {
                    first = first < 0 ? y : first;
                    last = y;
                }
            const ColumnSpan expected = JoinedPeakColumn(metrics, lane, maximum, minimum);
            EXPECT_EQ(first, expected.top) << x << " lane " << lane;
            EXPECT_EQ(last + 1, expected.bottom) << x << " lane " << lane;
        }
    // The outermost rows stay free.
    const ColumnSpan upper = JoinedPeakColumn(metrics, 0, maximum, minimum);
    const ColumnSpan lower = JoinedPeakColumn(metrics, 1, maximum, minimum);
    EXPECT_GT(upper.top, wave.top);
    EXPECT_LT(lower.bottom, wave.bottom);
}

TEST_F(OverviewWindowTest, TheTipFollowsTheSettingTheLaneAndTheTransport)
{
    const CPoint middle = WaveMiddle();
    const PointerTip& tip = overview->Tip();
    // Off by default: the Cursor Position Information setting is off.
    Move(middle);
    EXPECT_EQ(tip.Text(), "");
    EXPECT_FALSE(tip.Visible());

    Command(editor, IDM_VIEW_POSITION_INFO);
    Move(middle);
    EXPECT_EQ(tip.Text(), overview->TipPositionText(overview->XToFrame(middle.x)));
    EXPECT_TRUE(tip.Visible());
    const CPoint ruler(middle.x, overview->layout().timeRuler.top + 2);
    Move(ruler);
    EXPECT_FALSE(tip.Visible());
    // Right of the document's last pixel.
    const RECT& wave = overview->layout().wave;
    const int documentEnd = static_cast<int>(overview->FrameToX(kFrames));
    if (documentEnd + 2 < wave.right) {
        Move(CPoint(documentEnd + 2, middle.y));
        EXPECT_EQ(tip.Text(), "");
    }
    editor->Model().transportRunning = true;
    Move(middle);
    EXPECT_EQ(tip.Text(), "");
    editor->Model().transportRunning = false;
    Command(editor, IDM_VIEW_POSITION_INFO);

    // With a lane: over a handle in the Edit mode, anywhere while entering points.
    const CPoint added(wave.left + 60, middle.y);
    const AutomationData point = AddVolumePoint(added);
    const CPoint handle = Handle(1);
    Move(CPoint(handle.x + 40, handle.y + 3));
    EXPECT_EQ(tip.Text(), "");
    Move(handle);
    EXPECT_EQ(tip.Text(), overview->Envelope().FormatValue(point.value, true));
    EXPECT_TRUE(tip.Visible());
    Command(editor, IDM_CURSOR_AUTOMATION);
    const CPoint empty(handle.x + 40, handle.y + 3);
    Move(empty);
    EXPECT_EQ(tip.Text(), overview->Envelope().GetTipText(empty, false, true));
    EXPECT_FALSE(tip.Text().empty());
    // The setting adds the position.
    Command(editor, IDM_VIEW_POSITION_INFO);
    Move(empty);
    EXPECT_NE(tip.Text().find(" : "), std::string::npos) << tip.Text();
    EXPECT_EQ(tip.Text(), overview->Envelope().GetTipText(empty, true, true));
}

TEST_F(OverviewWindowTest, AnEnvelopePointDraggedPastTheEdgeScrollsTheOverview)
{
    for (int i = 0; i < 3; ++i)
        Command(editor, IDM_OVERVIEW_ZOOM_IN);
    overview->ScrollToFrame(0, TRUE);
    winui::PumpPendingMessages();
    overview->TakeScrollPositions();
    const double fpp = overview->framesPerPixel();
    ASSERT_GE(fpp, 1.0);
    const RECT wave = overview->layout().wave;
    ASSERT_LT(overview->XToFrame(wave.right) + 200 * fpp, kFrames) << "the overview must be able to scroll";
    const AutomationData before = AddVolumePoint(CPoint(wave.left + 80, WaveMiddle().y));
    const CPoint handle = Handle(1);
    const CPoint outside(wave.right + 30, handle.y);

    overview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(handle.x, handle.y));
    ASSERT_TRUE(overview->Envelope().IsTracking());
    Move(outside, MK_LBUTTON);
    const auto tick = [&] {
        overview->SendMessage(WM_TIMER, 300, 0);
        overview->TakeScrollPositions();
        return overview->firstVisibleFrame();
    };
    const auto frames = [&](int units) { return static_cast<std::int64_t>(units * fpp); };
    EXPECT_EQ(tick(), frames(1));
    for (int i = 2; i <= 21; ++i)
        tick();
    EXPECT_EQ(overview->firstVisibleFrame(), frames(21));
    EXPECT_EQ(tick(), frames(121)); // then a page a tick
    // Back inside the count starts again; no scroll while inside.
    Move(WaveMiddle(), MK_LBUTTON);
    EXPECT_EQ(tick(), frames(121));
    Move(outside, MK_LBUTTON);
    EXPECT_EQ(tick(), frames(122));
    // The point follows to the edge it was dragged past.
    const CPoint held(wave.right - 1, handle.y);
    overview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(held.x, held.y));
    AutomationData after;
    editor->Model().Automation().GetPoint(AUTOMATION_VOLUME, 1, &after);
    EXPECT_NEAR(static_cast<double>(after.position), static_cast<double>(overview->XToFrame(held.x)), 2 * fpp);
    EXPECT_GT(after.position, before.position + frames(122));
    // Within the pixel that the value rounds to.
    EXPECT_NEAR(after.value, before.value, 2.0 / (overview->Envelope().LayoutRect().bottom -
                                                  overview->Envelope().LayoutRect().top) + 1e-4);
    // The drag is over: ticks scroll no more.
    EXPECT_EQ(tick(), frames(122));
}

// The mark (timer 100) or a dragged range (timer 200) held past the wave
// area's side scrolls the overview as an envelope drag does, and the edit
// window follows the drag.
void OverviewWindowTest::HoldPastTheRightEdge(bool markDrag)
{
    const UINT timer = markDrag ? 100 : 200, otherTimer = markDrag ? 200 : 100;
    for (int i = 0; i < 3; ++i)
        Command(editor, IDM_OVERVIEW_ZOOM_IN);
    for (int i = 0; i < 8; ++i)
        Command(editor, IDM_VIEW_ZOOM_IN);
    overview->ScrollToFrame(0, TRUE);
    winui::PumpPendingMessages();
    overview->TakeScrollPositions();
    winui::RenderWindow(overview->m_hWnd);
    const double fpp = overview->framesPerPixel();
    const RECT wave = overview->layout().wave;
    ASSERT_LT(overview->XToFrame(wave.right) + 300 * fpp, kFrames) << "the overview must be able to scroll";
    const RECT mark = overview->MarkRect();
    const CPoint press = markDrag ? CPoint((mark.left + mark.right) / 2, 1) : CPoint(wave.left + 40, WaveMiddle().y);
    const std::int64_t pressFrame = overview->XToFrame(press.x);

    overview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    Move(CPoint(wave.right + 30, press.y), MK_LBUTTON);
    const auto tick = [&](UINT id) {
        overview->SendMessage(WM_TIMER, id, 0);
        overview->TakeScrollPositions();
        return overview->firstVisibleFrame();
    };
    const auto frames = [&](int units) { return static_cast<std::int64_t>(units * fpp); };
    EXPECT_EQ(tick(timer), frames(1));
    for (int i = 2; i <= 21; ++i)
        tick(timer);
    EXPECT_EQ(tick(timer), frames(121)); // then a page a tick
    EXPECT_EQ(tick(otherTimer), frames(121)); // another drag's timer does nothing
    EXPECT_EQ(tick(timer), frames(221));

    const CPoint held(wave.right - 1, press.y);
    overview->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(held.x, held.y));
    winui::PumpPendingMessages();
    CQVTWaveEditWnd* edit = editor->EditView();
    edit->TakeScrollPositions();
    if (markDrag) {
        // The mark kept its grab on the scrolled overview.
        const double expected = (held.x - (press.x - mark.left) - wave.left) * fpp + static_cast<double>(frames(221));
        EXPECT_NEAR(static_cast<double>(edit->firstVisibleFrame()), expected, 2 * fpp);
    } else {
        // The range ran from the press to the scrolled edge.
        EXPECT_NEAR(static_cast<double>(edit->firstVisibleFrame()), static_cast<double>(pressFrame),
                    edit->framesPerPixel());
        EXPECT_GE(edit->XToFrame(edit->layout().wave.right), overview->XToFrame(held.x));
    }
    // The drag is over: ticks scroll no more.
    EXPECT_EQ(tick(timer), frames(221));
}

TEST_F(OverviewWindowTest, TheMarkHeldPastTheEdgeScrollsTheOverview)
{
    HoldPastTheRightEdge(true);
}

TEST_F(OverviewWindowTest, ARangeHeldPastTheEdgeScrollsTheOverview)
{
    HoldPastTheRightEdge(false);
}

TEST_F(OverviewWindowTest, TheLaneIsDrawnAtTheScrolledPlace)
{
    for (int i = 0; i < 3; ++i)
        Command(editor, IDM_OVERVIEW_ZOOM_IN);
    overview->ScrollToFrame(0, TRUE);
    winui::PumpPendingMessages();
    overview->TakeScrollPositions();
    const RECT wave = overview->layout().wave;
    const AutomationData point = AddVolumePoint(CPoint(wave.left + 80, WaveMiddle().y));
    const int y = Handle(1).y;
    winui::RenderWindow(overview->m_hWnd);
    for (int i = 0; i < 5; ++i)
        overview->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    const juce::Image image = winui::RenderWindow(overview->m_hWnd);
    const int x = static_cast<int>(overview->FrameToX(point.position));
    EXPECT_EQ(Handle(1).x, x);
    const juce::Colour lane = ToColour(VolumeEnvelopeColour());
    // The handle's box where the point is now, none where it was.
    EXPECT_EQ(image.getPixelAt(x - 2, y - 2), lane);
    EXPECT_NE(image.getPixelAt(x + 5, y - 2), lane);
}

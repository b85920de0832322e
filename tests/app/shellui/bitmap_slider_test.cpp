// The bitmap slider's mapping between points and positions, its thumb place
// and what its parent hears; the effect panels' slider with its press note
// and value entry; the zoom slider's stepping toward the pointer.
#include "ControlHostTest.h"
#include "SkinBitmaps.h"

#include "shellui/BitmapSlider.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kId = 91;
using Note = ControlHost::Note;

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

class SliderTest : public ControlHostTest {
protected:
    void SetUp() override
    {
        ControlHostTest::SetUp();
        MakeStrip(background_, 120, 12, {RGB(10, 10, 10)});
        MakeStrip(thumb_, 7, 10, {RGB(250, 0, 0)});
    }
    void Make(CQVTBitmapSlider& slider, int minimum, int maximum, CPoint start, CPoint end, BOOL vertical,
              BOOL logarithmic = FALSE, BOOL reversed = FALSE)
    {
        ASSERT_TRUE(slider.Create(CRect(0, 0, 120, 120), host_, &background_, &thumb_, minimum, maximum, start, end,
                                  kId, vertical, logarithmic, reversed));
        host_->notes.clear();
    }
    std::vector<LPARAM> Positions() const
    {
        std::vector<LPARAM> positions;
        for (const Note& note : host_->notes)
            if (note.message == UWM_SLIDER_POS)
                positions.push_back(note.lParam);
        return positions;
    }

    CQVTBitmap background_, thumb_;
};

TEST_F(SliderTest, PointsMapToPositionsAlongEachOrientation)
{
    struct Case {
        BOOL vertical, reversed;
        CPoint start, end, point;
        int expected;
    };
    const Case cases[] = {
        {FALSE, FALSE, {10, 0}, {110, 0}, {5, 3}, 0},     {FALSE, FALSE, {10, 0}, {110, 0}, {60, 3}, 50},
        {FALSE, FALSE, {10, 0}, {110, 0}, {200, 3}, 100}, {FALSE, FALSE, {10, 0}, {110, 0}, {43, 3}, 33},
        {FALSE, TRUE, {110, 0}, {10, 0}, {115, 3}, 0},    {FALSE, TRUE, {110, 0}, {10, 0}, {85, 3}, 25},
        {FALSE, TRUE, {110, 0}, {10, 0}, {2, 3}, 100},    {TRUE, FALSE, {0, 110}, {0, 10}, {3, 115}, 0},
        {TRUE, FALSE, {0, 110}, {0, 10}, {3, 35}, 75},    {TRUE, FALSE, {0, 110}, {0, 10}, {3, 2}, 100},
        {TRUE, TRUE, {0, 10}, {0, 110}, {3, 5}, 0},       {TRUE, TRUE, {0, 10}, {0, 110}, {3, 35}, 25},
        {TRUE, FALSE, {0, 50}, {0, 50}, {3, 50}, 0},
    };
    for (const Case& c : cases) {
        CQVTBitmapSlider slider;
        Make(slider, 0, 100, c.start, c.end, c.vertical, FALSE, c.reversed);
        slider.PosFromPoint(c.point);
        EXPECT_EQ(slider.GetPos(), c.expected)
            << "vertical " << c.vertical << " reversed " << c.reversed << " at " << c.point.x << "," << c.point.y;
        slider.DestroyWindow();
    }
}

TEST_F(SliderTest, LogarithmicVerticalSliderMapsHalfWayToTheGeometricMean)
{
    CQVTBitmapSlider slider;
    Make(slider, 250, 2000, {0, 75}, {0, 11}, TRUE, TRUE);
    slider.PosFromPoint({3, 43});
    EXPECT_EQ(slider.GetPos(), 707);
    slider.PosFromPoint({3, 76});
    EXPECT_EQ(slider.GetPos(), 250);
    slider.PosFromPoint({3, 75});
    EXPECT_EQ(slider.GetPos(), 250);
    // The thumb's top sits half its height above the track point of 707.
    slider.SetPos(707);
    Canvas canvas(120, 120);
    slider.Draw(canvas.dc());
    // 75 - trunc(5 + 31.996): rows 39..48.
    EXPECT_NE(canvas.At(2, 38), RGB(250, 0, 0));
    EXPECT_EQ(canvas.At(2, 39), RGB(250, 0, 0));
    EXPECT_EQ(canvas.At(2, 48), RGB(250, 0, 0));
    EXPECT_NE(canvas.At(2, 49), RGB(250, 0, 0));
}

TEST_F(SliderTest, SetRangeOrdersTheEndsAndResetsThePosition)
{
    CQVTBitmapSlider slider;
    Make(slider, 0, 10, {10, 0}, {110, 0}, FALSE);
    EXPECT_EQ(slider.GetPos(), -1) << "unset until the owner sets it";
    slider.SetRange(200, 100, TRUE);
    int minimum = 0, maximum = 0;
    slider.GetRange(minimum, maximum);
    EXPECT_EQ(minimum, 100);
    EXPECT_EQ(maximum, 200);
    EXPECT_EQ(slider.GetPos(), 100);
    slider.SetPos(500);
    EXPECT_EQ(slider.GetPos(), 200);
    EXPECT_TRUE(host_->notes.empty()) << "setting from the program tells nobody";
}

TEST_F(SliderTest, DraggingPastTheEndsKeepsSendingTheClampedEnd)
{
    CQVTBitmapSlider slider;
    Make(slider, 0, 100, {10, 0}, {110, 0}, FALSE);
    slider.SetPos(0);
    EXPECT_TRUE(slider.HitThumb({10, 2}));
    slider.SendMessage(WM_LBUTTONDOWN, 0, At(10, 2));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(-30, 2));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(60, 2));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(300, 2));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(400, 2));
    slider.SendMessage(WM_LBUTTONUP, 0, At(400, 2));
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{0, 50, 100, 100, 100}));
}

TEST_F(SliderTest, ClickOnTheTrackAwayFromTheThumbSendsOnceOnRelease)
{
    CQVTBitmapSlider slider;
    Make(slider, 0, 100, {10, 0}, {110, 0}, FALSE);
    slider.SetPos(0);
    EXPECT_FALSE(slider.HitThumb({85, 2}));
    slider.SendMessage(WM_LBUTTONDOWN, 0, At(85, 2));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(90, 2));
    EXPECT_TRUE(host_->notes.empty());
    slider.SendMessage(WM_LBUTTONUP, 0, At(85, 2));
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{75}));
}

TEST_F(SliderTest, ThumbIsDrawnCentredOnThePositionsTrackPoint)
{
    CQVTBitmapSlider slider;
    Make(slider, 0, 100, {10, 1}, {110, 1}, FALSE);
    slider.SetPos(50);
    EXPECT_EQ(slider.GetThumbPoint(), CPoint(60, 1));
    Canvas canvas(120, 20);
    slider.Draw(canvas.dc());
    // Left edge at 60 - 3.5, truncated: columns 56..62 are the thumb.
    EXPECT_EQ(canvas.At(55, 5), RGB(10, 10, 10));
    EXPECT_EQ(canvas.At(56, 5), RGB(250, 0, 0));
    EXPECT_EQ(canvas.At(62, 5), RGB(250, 0, 0));
    EXPECT_EQ(canvas.At(63, 5), RGB(10, 10, 10));
    EXPECT_EQ(canvas.At(60, 0), RGB(10, 10, 10)) << "the thumb's top is the track point";
}

class Slider2Test : public SliderTest {
protected:
    void Make2(CQVTBitmapSlider2& slider, int minimum, int maximum)
    {
        ASSERT_TRUE(slider.Create(CRect(0, 0, 120, 20), host_, &background_, &thumb_, minimum, maximum, {10, 0},
                                  {110, 0}, kId, FALSE, CRect(0, 30, 40, 40), FALSE));
        host_->notes.clear();
    }
};

TEST_F(Slider2Test, APressAnywhereTellsTheParentFirstThenDragsTheValue)
{
    CQVTBitmapSlider2 slider;
    Make2(slider, 0, 100 * 65536);
    slider.SetPos(0, 0);
    EXPECT_TRUE(host_->notes.empty()) << "notify 0 sends nothing";
    slider.SendMessage(WM_LBUTTONDOWN, 0, At(85, 2)); // away from the thumb
    slider.SendMessage(WM_MOUSEMOVE, 0, At(60, 2));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(300, 2));
    slider.SendMessage(WM_LBUTTONUP, 0, At(300, 2));
    ASSERT_FALSE(host_->notes.empty());
    const Note press{UWM_SLIDER_PRESS, kId, 0};
    EXPECT_EQ(host_->notes.front(), press);
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{50 * 65536, 100 * 65536, 100 * 65536}));
    host_->notes.clear();
    slider.SetPos(100 * 65536, 1); // unchanged, still told
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{100 * 65536}));
}

TEST_F(Slider2Test, TheValueEntryTakesMoreDigitsAndASignWhenAsked)
{
    CQVTBitmapSlider2 slider;
    Make2(slider, -20 * 65536, 20 * 65536);
    CQVTFloatEditWnd& entry = slider.GetValueEntry();
    CRect before;
    entry.GetWindowRect(&before);
    entry.SetDigits(8, TRUE);
    CRect after, edit, spin;
    entry.GetWindowRect(&after);
    entry.GetEdit().GetWindowRect(&edit);
    entry.GetDlgItem(CQVTFloatEditWnd::kSpinId)->GetWindowRect(&spin);
    EXPECT_GT(after.Width(), before.Width());
    EXPECT_EQ(after.TopLeft(), before.TopLeft()) << "resized in place";
    EXPECT_EQ(edit.Width() + spin.Width(), after.Width());
    EXPECT_EQ(spin.left, edit.right);
    EXPECT_EQ(entry.GetEdit().SendMessage(EM_GETLIMITTEXT), 9);
    // Typed over the whole text: the sign stays only while it is allowed.
    auto type = [&entry](const char* keys) {
        entry.GetEdit().SetFocus();
        entry.GetEdit().SetSel(0, -1);
        for (const char* k = keys; *k; ++k)
            entry.GetEdit().SendMessage(WM_CHAR, static_cast<WPARAM>(*k), 0);
        std::string stored;
        entry.GetEdit().GetWindowText(stored);
        return stored;
    };
    EXPECT_EQ(type("-5"), "-5");
    entry.SetAllowNegative(FALSE);
    const std::string unsigned_ = type("-5");
    EXPECT_EQ(unsigned_.find('-'), std::string::npos) << unsigned_;
    EXPECT_NE(unsigned_.find('5'), std::string::npos) << unsigned_;
}

TEST_F(Slider2Test, TheValueEntryShowsTheValueInTenthsAndSetsWhatIsTyped)
{
    CQVTBitmapSlider2 slider;
    Make2(slider, -20 * 65536, 20 * 65536);
    slider.SetPos(819200, 0); // 12.5
    slider.SendMessage(WM_RBUTTONDOWN, 0, At(30, 5));
    CQVTFloatEditWnd& entry = slider.GetValueEntry();
    ASSERT_TRUE(entry.IsWindowVisible());
    char className[64] = {};
    ::GetClassName(entry.m_hWnd, className, sizeof className);
    EXPECT_STREQ(className, "QVT50FloatEditWnd");
    const std::vector<Note> told = {{UWM_SLIDER_PRESS, kId, 0}, {UWM_SLIDER_POS, kId, 819200}};
    EXPECT_EQ(host_->notes, told);
    std::string shown;
    entry.GetEdit().GetWindowText(shown);
    EXPECT_EQ(shown, "125"); // tenths
    EXPECT_EQ(::GetFocus(), entry.GetEdit().m_hWnd);

    host_->notes.clear();
    entry.GetEdit().SetWindowText("33"); // 3.3
    entry.GetEdit().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(slider.GetPos(), 216268); // 3.3 x 65536, truncated
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{216268}));
    EXPECT_FALSE(entry.IsWindowVisible());

    // A right press while the entry shows only hides it.
    slider.SendMessage(WM_RBUTTONDOWN, 0, At(30, 5));
    host_->notes.clear();
    slider.SendMessage(WM_RBUTTONDOWN, 0, At(30, 5));
    EXPECT_FALSE(entry.IsWindowVisible());
    EXPECT_TRUE(host_->notes.empty());
    // Escape hides it too.
    slider.SendMessage(WM_RBUTTONDOWN, 0, At(30, 5));
    entry.GetEdit().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(entry.IsWindowVisible());
    EXPECT_EQ(slider.GetPos(), 216268);
}

TEST_F(Slider2Test, AMoveInHoldsThePointerUntilAMoveOutsideWhenNotDragging)
{
    CQVTBitmapSlider2 slider;
    Make2(slider, 0, 65536);
    slider.SendMessage(WM_MOUSEMOVE, 0, At(5, 5));
    EXPECT_EQ(::GetCapture(), slider.m_hWnd);
    slider.SendMessage(WM_LBUTTONDOWN, 0, At(5, 5));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(500, 5));
    EXPECT_EQ(::GetCapture(), slider.m_hWnd) << "a drag keeps it";
    slider.SendMessage(WM_LBUTTONUP, 0, At(500, 5));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(500, 5));
    EXPECT_NE(::GetCapture(), slider.m_hWnd);
}

class ZoomSliderTest : public SliderTest {
protected:
    void MakeZoom(CQVTBitmapZoomSliderCtrl& slider, int position)
    {
        ASSERT_TRUE(slider.Create(CRect(0, 0, 68, 12), host_, 0, 10, kId, FALSE, FALSE, FALSE));
        slider.SetPos(position);
        host_->notes.clear();
    }
};

TEST_F(ZoomSliderTest, PressBesideTheThumbStepsUntilTheThumbReachesThePointer)
{
    CQVTBitmapZoomSliderCtrl slider;
    MakeZoom(slider, 3);
    EXPECT_EQ(slider.GetBackgroundWidth(), 68);
    slider.SendMessage(WM_LBUTTONDOWN, 0, At(50, 5));
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{4})) << "one step at once";
    // Track 6..62: position 8 puts the thumb at 50, the pointer.
    winui::PumpUntil([&] { return Positions().size() >= 5; }, 4000);
    winui::PumpUntil([] { return false; }, 1200);
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{4, 5, 6, 7, 8}));
    slider.SendMessage(WM_LBUTTONUP, 0, At(50, 5));
    EXPECT_EQ(Positions().back(), 8) << "the release sends the position once more";
}

TEST_F(ZoomSliderTest, DraggingTheThumbSendsEveryNewPositionAndNeverSteps)
{
    CQVTBitmapZoomSliderCtrl slider;
    MakeZoom(slider, 5);
    const CPoint thumb = slider.GetThumbPoint();
    slider.SendMessage(WM_LBUTTONDOWN, 0, At(thumb.x, 3));
    EXPECT_TRUE(host_->notes.empty());
    slider.SendMessage(WM_MOUSEMOVE, 0, At(thumb.x, 3));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(62, 3));
    slider.SendMessage(WM_MOUSEMOVE, 0, At(6, 3));
    winui::PumpUntil([] { return false; }, 700);
    slider.SendMessage(WM_LBUTTONUP, 0, At(6, 3));
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{10, 0, 0}));
}

TEST_F(ZoomSliderTest, PressBeyondTheThumbAtTheMaximumSendsOnlyTheRelease)
{
    CQVTBitmapZoomSliderCtrl slider;
    MakeZoom(slider, 10);
    slider.SendMessage(WM_LBUTTONDOWN, 0, At(66, 5));
    winui::PumpUntil([] { return false; }, 700);
    EXPECT_TRUE(host_->notes.empty());
    slider.SendMessage(WM_LBUTTONUP, 0, At(66, 5));
    EXPECT_EQ(Positions(), (std::vector<LPARAM>{10}));
}

} // namespace

// The skinned push button, the switches and the radio group: what the owner
// hears for presses, releases, repeats and toggles, and which frame shows.
#include "ControlHostTest.h"
#include "SkinBitmaps.h"

#include "shellui/BitmapButtons.h"

#include "resource_bars.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kId = 77;
const CRect kPlace(10, 10, 30, 26);
constexpr COLORREF kOffNormal = RGB(200, 0, 0), kOffPressed = RGB(100, 0, 0);
constexpr COLORREF kOnNormal = RGB(0, 0, 200), kOnPressed = RGB(0, 0, 100);

LPARAM At(int x, int y)
{
    return MAKELPARAM(x, y);
}

class SkinControlTest : public ControlHostTest {
protected:
    void SetUp() override
    {
        ControlHostTest::SetUp();
        MakeStrip(off_, 20, 16, {kOffNormal, kOffPressed});
        MakeStrip(on_, 20, 16, {kOnNormal, kOnPressed});
    }
    void MakeSwitch(CQVTBitmapSwitch2& control, BOOL lockWhenOn = FALSE)
    {
        ASSERT_TRUE(control.Create(kPlace, host_, &off_, &on_, kId, CRect(), lockWhenOn, nullptr));
        host_->notes.clear();
    }
    static void Click(CWnd& control, UINT down, UINT up, int x = 5, int y = 5)
    {
        control.SendMessage(down, 0, At(x, y));
        control.SendMessage(up, 0, At(x, y));
    }
    static COLORREF Shown(CWnd& control, void (*draw)(CWnd&, CDC&))
    {
        Canvas canvas(20, 16);
        draw(control, canvas.dc());
        return canvas.At(4, 4);
    }

    CQVTBitmap off_, on_;
};

using Note = ControlHost::Note;

TEST_F(SkinControlTest, ButtonNotifiesOnReleaseInsideOnlyUnlessTold)
{
    CQVTBitmapButton256 button;
    ASSERT_TRUE(button.Create(kPlace, host_, kId));
    host_->notes.clear();

    Click(button, WM_LBUTTONDOWN, WM_LBUTTONUP);
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_BUTTON_PUSH, kId, 0}}));

    host_->notes.clear();
    button.SendMessage(WM_LBUTTONDOWN, 0, At(5, 5));
    button.SendMessage(WM_MOUSEMOVE, 0, At(50, 5));
    EXPECT_FALSE(button.IsPressed()) << "dragged off, the button shows released";
    button.SendMessage(WM_LBUTTONUP, 0, At(50, 5));
    EXPECT_TRUE(host_->notes.empty());

    button.SetNotifyOutside(TRUE);
    button.SendMessage(WM_LBUTTONDOWN, 0, At(5, 5));
    button.SendMessage(WM_MOUSEMOVE, 0, At(50, 5));
    EXPECT_TRUE(button.IsPressed());
    button.SendMessage(WM_LBUTTONUP, 0, At(50, 5));
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_BUTTON_PUSH, kId, 0}}));
}

TEST_F(SkinControlTest, DisabledButtonIgnoresTheMouse)
{
    CQVTBitmapButton256 button;
    ASSERT_TRUE(button.Create(kPlace, host_, kId));
    button.EnableButton(FALSE);
    host_->notes.clear();
    Click(button, WM_LBUTTONDOWN, WM_LBUTTONUP);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_TRUE(host_->notes.empty());
    EXPECT_NE(CWnd::GetCapture(), &button);
}

TEST_F(SkinControlTest, HeldRepeatButtonSendsFirstThenLaterTicksThenRelease)
{
    CQVTBitmapButton256 button;
    ASSERT_TRUE(button.Create(kPlace, host_, kId));
    button.SetAutoRepeat(TRUE);
    host_->notes.clear();
    button.SendMessage(WM_LBUTTONDOWN, 0, At(5, 5));
    for (int tick = 0; tick < 3; ++tick) // 175 ms of a 50 ms timer
        button.SendMessage(WM_TIMER, CQVTBitmapButton256::kRepeatTimer, 0);
    button.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_BUTTON_PUSH, kId, 1},
                                               {UWM_BUTTON_PUSH, kId, 2},
                                               {UWM_BUTTON_PUSH, kId, 2},
                                               {UWM_BUTTON_PUSH, kId, 0}}));
    host_->notes.clear();
    button.SendMessage(WM_TIMER, CQVTBitmapButton256::kRepeatTimer, 0);
    EXPECT_TRUE(host_->notes.empty()) << "a late tick after the release sends nothing";
}

TEST_F(SkinControlTest, ButtonDrawsTheBitmapOfItsState)
{
    CQVTBitmapButton256 button;
    ASSERT_TRUE(button.Create(kPlace, host_, kId));
    auto draw = [](CWnd& w, CDC& dc) { static_cast<CQVTBitmapButton256&>(w).Draw(dc); };
    EXPECT_EQ(Shown(button, draw), RGB(1, 2, 3)) << "no bitmaps draw nothing";
    EXPECT_FALSE(button.SetBitmaps(IDB_ZOOM_SLIDER_H, 999991, 0)) << "a missing resource fails the call";
    ASSERT_TRUE(button.SetBitmaps(IDB_ZOOM_SLIDER_H, IDB_ZOOM_THUMB_H, 0));
    EXPECT_EQ(Shown(button, draw), RGB(0xC0, 0xC0, 0xC0));
    button.SendMessage(WM_LBUTTONDOWN, 0, At(5, 5));
    EXPECT_EQ(Shown(button, draw), RGB(0xE0, 0xE0, 0xE0));
    button.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
    button.EnableButton(FALSE);
    EXPECT_EQ(Shown(button, draw), RGB(1, 2, 3)) << "an empty disabled slot draws nothing";
}

TEST_F(SkinControlTest, SwitchTogglesAndNotifiesWithTheRightButtonBit)
{
    CQVTBitmapSwitch2 control;
    MakeSwitch(control);
    Click(control, WM_LBUTTONDOWN, WM_LBUTTONUP);
    Click(control, WM_RBUTTONDOWN, WM_RBUTTONUP);
    Click(control, WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_SWITCH_STATE, kId, 1},
                                               {UWM_SWITCH_STATE, kId, 0x10000},
                                               {UWM_SWITCH_STATE, kId, 0x10001}}));
    host_->notes.clear();
    control.m_noRightClick = TRUE;
    Click(control, WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_TRUE(host_->notes.empty());
    EXPECT_EQ(control.GetCheck(), 1);

    control.SendMessage(WM_LBUTTONDOWN, 0, At(5, 5));
    control.SendMessage(WM_LBUTTONUP, 0, At(40, 5));
    EXPECT_TRUE(host_->notes.empty()) << "released outside, the switch stays";
    EXPECT_EQ(control.GetCheck(), 1);
}

TEST_F(SkinControlTest, LockedOnSwitchIgnoresClicksButNotTheProgram)
{
    CQVTBitmapSwitch2 control;
    MakeSwitch(control, TRUE);
    control.SetCheck(1, 0);
    EXPECT_TRUE(host_->notes.empty());
    Click(control, WM_LBUTTONDOWN, WM_LBUTTONUP);
    Click(control, WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_TRUE(host_->notes.empty());
    control.SetCheck(1, 1);
    EXPECT_TRUE(host_->notes.empty()) << "an unchanged state sends nothing";
    control.SetCheck(0, 1);
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_SWITCH_STATE, kId, 0}}));
}

TEST_F(SkinControlTest, SwitchDrawsNormalOrPressedFrameOfItsStateStrip)
{
    CQVTBitmapSwitch2 control;
    MakeSwitch(control);
    auto draw = [](CWnd& w, CDC& dc) { static_cast<CQVTBitmapSwitch2&>(w).Draw(dc); };
    EXPECT_EQ(Shown(control, draw), kOffNormal);
    control.SendMessage(WM_LBUTTONDOWN, 0, At(5, 5));
    EXPECT_EQ(Shown(control, draw), kOffPressed);
    control.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
    EXPECT_EQ(Shown(control, draw), kOnNormal);
    control.SendMessage(WM_LBUTTONDOWN, 0, At(5, 5));
    EXPECT_EQ(Shown(control, draw), kOnPressed);

    CQVTBitmap disabled;
    MakeStrip(disabled, 20, 16, {RGB(9, 9, 9)});
    control.EnableSwitch(FALSE);
    control.SetDisabledBitmap(&disabled);
    EXPECT_EQ(Shown(control, draw), RGB(9, 9, 9));
}

TEST_F(SkinControlTest, MaskedSwitchLeavesTheBackgroundWhereTheMaskIsWhite)
{
    CQVTBitmap mask;
    CQVTBitmapSwitch2 control;
    // White (keep background) on the left half, black (show frame) on the right.
    std::vector<uint32_t> bits(20 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 20; ++x)
            bits[static_cast<size_t>(y * 20 + x)] = x < 10 ? 0xFFFFFFFFu : 0xFF000000u;
    mask.CreateBitmap(20, 32, 1, 32, bits.data());
    MakeStrip(off_, 20, 16, {RGB(0, 0, 0), RGB(0, 0, 0)});
    ASSERT_TRUE(control.Create(kPlace, host_, &off_, &on_, kId, CRect(), FALSE, &mask));
    MakeStrip(off_, 20, 16, {RGB(40, 50, 60), RGB(40, 50, 60)});
    Canvas canvas(20, 16, RGB(7, 8, 9));
    control.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(2, 4), RGB(7, 8, 9));
    EXPECT_EQ(canvas.At(15, 4), RGB(40, 50, 60));
}

TEST_F(SkinControlTest, ThreeStateSwitchCyclesAndHonoursItsLock)
{
    CQVTBitmap* strips[3] = {&off_, &on_, &off_};
    CQVTBitmap3StateSwitch control;
    ASSERT_TRUE(control.Create(kPlace, host_, strips, kId, CRect(), FALSE));
    host_->notes.clear();
    for (int i = 0; i < 4; ++i)
        Click(control, WM_LBUTTONDOWN, WM_LBUTTONUP);
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_SWITCH_STATE, kId, 1},
                                               {UWM_SWITCH_STATE, kId, 2},
                                               {UWM_SWITCH_STATE, kId, 0},
                                               {UWM_SWITCH_STATE, kId, 1}}));
    CQVTBitmap3StateSwitch locked;
    ASSERT_TRUE(locked.Create(kPlace, host_, strips, kId + 1, CRect(), TRUE));
    host_->notes.clear();
    Click(locked, WM_LBUTTONDOWN, WM_LBUTTONUP);
    Click(locked, WM_LBUTTONDOWN, WM_LBUTTONUP);
    EXPECT_EQ(host_->notes, (std::vector<Note>{{UWM_SWITCH_STATE, kId + 1, 1}})) << "locked once it left 0";
}

TEST_F(SkinControlTest, SwitchGroupUnchecksOnlyTheOthersThatAreOn)
{
    CQVTBitmapSwitch2 a, b, c;
    MakeSwitch(a);
    MakeSwitch(b);
    MakeSwitch(c);
    SwitchGroup group;
    SwitchGroup::Add(group, &a);
    SwitchGroup::Add(group, &b);
    SwitchGroup::Add(group, &c);
    EXPECT_TRUE(SwitchGroup::IsNoneChecked(group));
    b.SetCheck(1, 0);
    SwitchGroup::UncheckOthers(group, &b);
    EXPECT_TRUE(host_->notes.empty()) << "only the kept member was on";
    a.SetCheck(1, 0);
    SwitchGroup::UncheckOthers(group, &c);
    EXPECT_EQ(host_->Count(UWM_SWITCH_STATE), 2u);
    EXPECT_TRUE(SwitchGroup::IsNoneChecked(group));
    SwitchGroup::Free(group);
    EXPECT_EQ(group.head, nullptr);
}

HWND TrackedWindow()
{
    TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
    ::TrackMouseEvent(&query);
    return query.hwndTrack;
}

TEST_F(SkinControlTest, ControlsAskToHearThePointerLeaveAndHoverAgainAfterIt)
{
    CQVTBitmapButton256 button;
    ASSERT_TRUE(button.Create(kPlace, host_, kId));
    CQVTBitmapSwitch2 toggle;
    ASSERT_TRUE(toggle.Create(CRect(40, 10, 60, 26), host_, &off_, &on_, kId + 1, CRect(), FALSE, nullptr));
    auto moveOver = [](CWnd& w) {
        winui::SimulateMouseInput(w.m_hWnd, WM_MOUSEMOVE, 0, POINT{3, 3});
        winui::PumpPendingMessages();
    };
    for (CWnd* control : {static_cast<CWnd*>(&button), static_cast<CWnd*>(&toggle)}) {
        moveOver(*control);
        EXPECT_EQ(TrackedWindow(), control->m_hWnd) << "the first move in asks for the leave";
        moveOver(*host_);
        EXPECT_EQ(TrackedWindow(), nullptr);
        moveOver(*control);
        EXPECT_EQ(TrackedWindow(), control->m_hWnd) << "after the leave a move counts as coming in";
        moveOver(*host_);
    }
}

} // namespace

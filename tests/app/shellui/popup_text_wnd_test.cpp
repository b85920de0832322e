// The popup text window: when it shows and hides, where clicks on it go and
// how its frame is drawn.
#include "ControlHost.h"
#include "SkinBitmaps.h"

#include "shellui/PopupTextWnd.h"

#include <gtest/gtest.h>

namespace {

// Records the mouse buttons passed on to it.
class ClickOwner : public ControlHost {
public:
    std::vector<Note> clicks;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN)
            clicks.push_back({message, wParam, lParam});
        return ControlHost::WindowProc(message, wParam, lParam);
    }
};

class PopupTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner_ = new ClickOwner; // deletes itself with its window
        ASSERT_TRUE(owner_->Build());
    }
    void TearDown() override
    {
        owner_->DestroyWindow();
        winui::PumpPendingMessages();
    }
    ClickOwner* owner_ = nullptr;
};

TEST_F(PopupTextTest, CreatedEmptyItStaysHiddenUntilShownAndGoesAfterItsTime)
{
    CPopupTextWnd popup;
    ASSERT_TRUE(popup.Create(CRect(), owner_, "", nullptr, nullptr));
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_FALSE(popup.IsShowing());
    popup.Show(CRect(40, 30, 100, 46), nullptr, "-6.0 dB", nullptr);
    EXPECT_TRUE(popup.IsWindowVisible());
    // The text rectangle grown by the text offset and one pixel.
    CRect onScreen, expected(36, 27, 101, 47);
    popup.GetWindowRect(&onScreen);
    owner_->ClientToScreen(&expected);
    EXPECT_EQ(onScreen, expected);
    popup.SendMessage(WM_TIMER, CPopupTextWnd::kHideTimer, 0);
    EXPECT_FALSE(popup.IsWindowVisible());
    EXPECT_FALSE(popup.IsShowing());
}

TEST_F(PopupTextTest, LeavingTheHitRectangleHidesIt)
{
    CPopupTextWnd popup;
    const CRect hit(30, 20, 110, 60);
    ASSERT_TRUE(popup.Create(CRect(40, 30, 100, 46), owner_, "L50", nullptr, &hit));
    EXPECT_TRUE(popup.IsWindowVisible());
    // Hit rectangle relative to the popup's top-left (36, 27).
    popup.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(70, 30));
    EXPECT_TRUE(popup.IsWindowVisible()) << "outside the popup but inside the hit rectangle";
    popup.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(75, 34));
    EXPECT_FALSE(popup.IsWindowVisible());
}

TEST_F(PopupTextTest, AClickGoesToTheOwnerAtItsOwnPointAndHidesThePopup)
{
    CPopupTextWnd popup;
    ASSERT_TRUE(popup.Create(CRect(40, 30, 100, 46), owner_, "R20", nullptr, nullptr));
    MSG msg{};
    msg.hwnd = popup.GetSafeHwnd();
    msg.message = WM_RBUTTONDOWN;
    msg.wParam = MK_RBUTTON;
    msg.lParam = MAKELPARAM(5, 6);
    EXPECT_TRUE(popup.PreTranslateMessage(&msg));
    EXPECT_FALSE(popup.IsWindowVisible());
    winui::PumpPendingMessages();
    EXPECT_EQ(owner_->clicks, (std::vector<ControlHost::Note>{{WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(41, 33)}}));
}

TEST_F(PopupTextTest, RoundedFrameCutsItsCorners)
{
    CPopupTextWnd popup;
    ASSERT_TRUE(popup.Create(CRect(40, 30, 100, 46), owner_, "", nullptr, nullptr));
    popup.SetColors(RGB(0, 0, 0), RGB(255, 255, 255), RGB(200, 0, 0));
    Canvas square(65, 20), rounded(65, 20);
    popup.Draw(square.dc());
    popup.m_rounded = TRUE;
    popup.Draw(rounded.dc());
    EXPECT_EQ(square.At(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(square.At(30, 0), RGB(200, 0, 0));
    EXPECT_EQ(square.At(30, 10), RGB(255, 255, 255));
    EXPECT_EQ(square.At(64, 19), RGB(200, 0, 0));
    EXPECT_EQ(rounded.At(0, 0), RGB(1, 2, 3)) << "the corner pixel is left out";
    EXPECT_EQ(rounded.At(1, 1), RGB(200, 0, 0));
    EXPECT_EQ(rounded.At(63, 18), RGB(200, 0, 0));
}

} // namespace

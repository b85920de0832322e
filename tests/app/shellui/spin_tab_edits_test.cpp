// The spin edit's limits and steps, its popup, and the tab edit's moves
// along its list or reports to its parent.
#include "ControlHost.h"

#include "shellui/NumericEdits.h"
#include "shellui/SpinTabEdits.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kId = 4321;

class SpinTabEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_ = new ControlHost;
        ASSERT_TRUE(host_->Build());
    }
    void TearDown() override
    {
        host_->DestroyWindow();
        winui::ClearSimulatedKeyStates();
        winui::PumpPendingMessages();
    }
    static ControlHost::Note Note(UINT message, WPARAM w, LPARAM l) { return {message, w, l}; }

    ControlHost* host_ = nullptr;
};

TEST_F(SpinTabEditTest, ASpinEditClampsWhatIsConfirmedAndReportsIt)
{
    CQVTSpinEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), host_, kId, 0, 127, TRUE, FALSE));
    TypeText(edit, "300");
    edit.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(TextOf(edit), "127");
    EXPECT_EQ(host_->notes.back(), Note(UWM_EDIT_ENTER, kId, 127));
    edit.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(host_->notes.back(), Note(UWM_TAB_NEXT, kId, 127));
    edit.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(host_->notes.back(), Note(UWM_EDIT_CANCEL, kId, 0));
}

TEST_F(SpinTabEditTest, UpAndDownStepByTenAndPutTheCaretAfterTheDigits)
{
    CQVTSpinEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), host_, kId, 0, 127, TRUE, FALSE));
    edit.SetWindowText("5");
    host_->notes.clear();
    edit.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(TextOf(edit), "15");
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 2);
    edit.SetWindowText("5");
    edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(TextOf(edit), "0");
    edit.SetWindowText("120");
    edit.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(TextOf(edit), "127");
    EXPECT_EQ(host_->Count(UWM_EDIT_ENTER), 0u);
}

TEST_F(SpinTabEditTest, TheMinusSignNeedsTheSignedOption)
{
    CQVTSpinEdit plain, signedEdit;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), host_, kId, -50, 50, TRUE, FALSE));
    ASSERT_TRUE(signedEdit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 60, 50), host_, kId + 1, -50, 50, TRUE, TRUE));
    TypeText(plain, "-7x");
    TypeText(signedEdit, "-7x");
    EXPECT_EQ(TextOf(plain), "7");
    EXPECT_EQ(TextOf(signedEdit), "-7");
}

TEST_F(SpinTabEditTest, ThePopupEntersAValueForItsParentAndHidesItself)
{
    CQVTSpinEditWnd popup;
    ASSERT_TRUE(popup.Create(host_, CRect(10, 10, 20, 20)));
    EXPECT_FALSE(popup.IsWindowVisible());
    CRect r;
    popup.GetWindowRect(&r);
    EXPECT_EQ(r.Width(), popup.GetWidth());
    EXPECT_EQ(r.Height(), popup.GetHeight());
    EXPECT_EQ(popup.GetEdit().GetLimitText(), 3u);
    popup.ShowWindow(SW_SHOW);
    popup.GetEdit().SetWindowText("99");
    popup.GetEdit().SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(host_->notes.back(), Note(UWM_EDIT_ENTER, 0, 99));
    EXPECT_FALSE(popup.IsWindowVisible());
    popup.DestroyWindow();
}

TEST_F(SpinTabEditTest, TabMovesAlongTheListOrTellsTheParent)
{
    CWnd* storage[3] = {};
    TabOrderList list(storage);
    CQVTTabEdit4 a, b, c, loose;
    ASSERT_TRUE(a.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), host_, 1, &list));
    ASSERT_TRUE(b.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 60, 50), host_, 2, &list));
    ASSERT_TRUE(c.Create(WS_CHILD | WS_VISIBLE, CRect(0, 60, 60, 80), host_, 3, &list));
    ASSERT_TRUE(loose.Create(WS_CHILD | WS_VISIBLE, CRect(0, 90, 60, 110), host_, 4, nullptr));
    a.SetFocus();
    a.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(::GetFocus(), b.m_hWnd);
    winui::SetSimulatedKeyState(VK_SHIFT, true);
    b.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(::GetFocus(), a.m_hWnd);
    loose.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(host_->notes.back(), Note(UWM_TAB_PREVIOUS, 4, 0));
    winui::SetSimulatedKeyState(VK_SHIFT, false);
    loose.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(host_->notes.back(), Note(UWM_TAB_NEXT, 4, 0));
    loose.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(host_->notes.back(), Note(UWM_EDIT_ENTER, 4, 0));
}

TEST_F(SpinTabEditTest, TheTabComboBoxClosesItsListThenMovesAlongTheListOrTellsTheParent)
{
    CWnd* storage[2] = {};
    TabOrderList list(storage);
    CQVTTabComboBox box, loose;
    CQVTTabEdit4 after;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 80, 120), host_, 5, &list));
    ASSERT_TRUE(after.Create(WS_CHILD | WS_VISIBLE, CRect(0, 130, 60, 150), host_, 6, &list));
    ASSERT_TRUE(loose.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(100, 0, 180, 120), host_, 7, nullptr));
    box.AddString("one");
    box.SetFocus();
    box.ShowDropDown(TRUE);
    box.SendMessage(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_FALSE(box.GetDroppedState());
    EXPECT_EQ(::GetFocus(), after.m_hWnd);
    EXPECT_TRUE(host_->notes.empty()) << "with a list Tab is not reported";

    struct Case {
        WPARAM key;
        bool shift;
        ControlHost::Note note;
    };
    const Case cases[] = {{VK_TAB, false, Note(UWM_TAB_NEXT, 7, 0)},
                          {VK_TAB, true, Note(UWM_TAB_PREVIOUS, 7, 0)},
                          {VK_RETURN, false, Note(UWM_EDIT_ENTER, 7, 0)},
                          {VK_ESCAPE, false, Note(UWM_EDIT_CANCEL, 7, 0)}};
    for (const Case& c : cases) {
        winui::SetSimulatedKeyState(VK_SHIFT, c.shift);
        loose.ShowDropDown(TRUE);
        loose.SendMessage(WM_KEYDOWN, c.key, 0);
        EXPECT_FALSE(loose.GetDroppedState());
        EXPECT_EQ(host_->notes.back(), c.note);
    }
    winui::SetSimulatedKeyState(VK_SHIFT, false);
    EXPECT_EQ(loose.SendMessage(WM_GETDLGCODE), DLGC_WANTALLKEYS) << "the dialog keys never reach the dialog";
}

} // namespace

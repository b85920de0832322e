// Menus from resources, the CCmdUI update of a popup's items, and
// accelerator tables turning keys into commands.
#include "UiTest.h"
#include "sample_ids.h"

#include <vector>

namespace {

class MenuTarget : public CWnd {
public:
    bool loud = true;
    std::vector<UINT> commands;

protected:
    afx_msg void OnOpen() { commands.push_back(ID_FILE_OPEN); }
    afx_msg void OnSave() { commands.push_back(ID_FILE_SAVE); }
    afx_msg void OnUpdateSave(CCmdUI* ui) { ui->Enable(FALSE); }
    afx_msg void OnLoud() { commands.push_back(ID_VIEW_LOUD); }
    afx_msg void OnUpdateLoud(CCmdUI* ui) { ui->SetCheck(loud ? 1 : 0); }
    afx_msg void OnLabel() { commands.push_back(ID_VIEW_LABEL); }
    afx_msg void OnUpdateLabel(CCmdUI* ui) { ui->SetText(loud ? "Label (loud)" : "Label"); }
    afx_msg void OnExit() { commands.push_back(ID_APP_EXIT); }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        return accel_ && TranslateAccelerator(m_hWnd, accel_, msg);
    }
    DECLARE_MESSAGE_MAP()

public:
    HACCEL accel_ = nullptr;
};

BEGIN_MESSAGE_MAP(MenuTarget, CWnd)
ON_COMMAND(ID_FILE_OPEN, &MenuTarget::OnOpen)
ON_COMMAND(ID_FILE_SAVE, &MenuTarget::OnSave)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, &MenuTarget::OnUpdateSave)
ON_COMMAND(ID_VIEW_LOUD, &MenuTarget::OnLoud)
ON_UPDATE_COMMAND_UI(ID_VIEW_LOUD, &MenuTarget::OnUpdateLoud)
ON_COMMAND(ID_VIEW_LABEL, &MenuTarget::OnLabel)
ON_UPDATE_COMMAND_UI(ID_VIEW_LABEL, &MenuTarget::OnUpdateLabel)
ON_COMMAND(ID_APP_EXIT, &MenuTarget::OnExit)
END_MESSAGE_MAP()

using MenuTest = UiTest;

TEST_F(MenuTest, TheResourceMenuHasItsPopupsItemsAndStates)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_SAMPLE));
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    std::string text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&File");
    CMenu* file = menu.GetSubMenu(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetMenuItemCount(), 4);
    EXPECT_EQ(file->GetMenuItemID(0), static_cast<UINT>(ID_FILE_OPEN));
    EXPECT_EQ(file->GetMenuItemID(2), 0u); // separator
    EXPECT_EQ(menu.GetMenuItemID(1), static_cast<UINT>(-1)); // a popup
    menu.GetMenuString(ID_FILE_OPEN, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "&Open...\tCtrl+O");
    EXPECT_TRUE(menu.GetMenuState(ID_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(menu.GetMenuItemCount() + menu.GetSubMenu(1)->GetMenuItemCount(), 5);
}

TEST_F(MenuTest, UpdateHandlersSetEnableCheckAndTextAndUnhandledItemsGrey)
{
    MenuTarget target;
    target.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr);
    CMenu menu;
    menu.LoadMenu(IDR_SAMPLE);
    CMenu* file = menu.GetSubMenu(0);
    CMenu* view = menu.GetSubMenu(1);
    file->EnableMenuItem(ID_FILE_OPEN, MF_BYCOMMAND | MF_GRAYED);
    file->UpdateCommandUI(&target, TRUE);
    view->UpdateCommandUI(&target, TRUE);
    EXPECT_FALSE(file->GetMenuState(ID_FILE_OPEN, MF_BYCOMMAND) & MF_GRAYED); // handled: enabled again
    EXPECT_TRUE(file->GetMenuState(ID_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(view->GetMenuState(ID_VIEW_LOUD, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(view->GetMenuState(ID_NOBODY, MF_BYCOMMAND) & MF_GRAYED);
    std::string label;
    view->GetMenuString(ID_VIEW_LABEL, label, MF_BYCOMMAND);
    EXPECT_EQ(label, "Label (loud)");
    target.loud = false;
    view->UpdateCommandUI(&target, FALSE);
    EXPECT_FALSE(view->GetMenuState(ID_VIEW_LOUD, MF_BYCOMMAND) & MF_CHECKED);
    target.DestroyWindow();
}

TEST_F(MenuTest, AcceleratorsTurnKeysIntoCommandsOnlyWithTheirModifiers)
{
    MenuTarget target;
    target.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr);
    target.accel_ = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_SAMPLE));
    ASSERT_NE(target.accel_, nullptr);
    EXPECT_EQ(CopyAcceleratorTable(target.accel_, nullptr, 0), 5);
    struct Case {
        UINT message;
        WPARAM key;
        bool ctrl, alt;
        bool translated;
    } cases[] = {
        {WM_KEYDOWN, 'O', true, false, true},    // Ctrl+O
        {WM_KEYDOWN, 'O', false, false, false},  // O alone is typing
        {WM_KEYDOWN, VK_F5, false, false, true}, // F5
        {WM_KEYDOWN, VK_F5, true, false, false}, // Ctrl+F5 is another key
        {WM_CHAR, 12, false, false, true},       // ^L, a character entry
        {WM_SYSCHAR, 'x', false, true, true},    // Alt+x
        {WM_KEYDOWN, 'S', true, false, true},    // Ctrl+S translates, but its command is disabled
    };
    for (const Case& c : cases) {
        winui::SetSimulatedKeyState(VK_CONTROL, c.ctrl);
        winui::SetSimulatedKeyState(VK_MENU, c.alt);
        MSG msg{target.m_hWnd, c.message, c.key, 0, 0, {}};
        EXPECT_EQ(AfxGetThread()->PreTranslateMessage(&msg) != FALSE, c.translated) << c.key;
    }
    EXPECT_EQ(target.commands, (std::vector<UINT>{ID_FILE_OPEN, ID_VIEW_LOUD, ID_VIEW_LABEL, ID_APP_EXIT}));
    DestroyAcceleratorTable(target.accel_);
    target.DestroyWindow();
}

TEST_F(MenuTest, APostedKeyGoesThroughTheAcceleratorsLikeInput)
{
    MenuTarget target;
    target.CreateEx(0, nullptr, "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr);
    target.accel_ = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_SAMPLE));
    winui::SetSimulatedKeyState(VK_CONTROL, true);
    target.PostMessage(WM_KEYDOWN, 'O');
    Pump();
    EXPECT_EQ(target.commands, std::vector<UINT>{ID_FILE_OPEN});
    DestroyAcceleratorTable(target.accel_);
    target.DestroyWindow();
}

TEST_F(MenuTest, EditingMenusByPositionAndCommand)
{
    CMenu popup;
    popup.CreatePopupMenu();
    popup.AppendMenu(MF_STRING, 10, "ten");
    popup.AppendMenu(MF_STRING, 30, "thirty");
    popup.InsertMenu(1, MF_BYPOSITION | MF_STRING, 20, "twenty");
    popup.ModifyMenu(30, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 31, "thirty-one");
    EXPECT_EQ(popup.GetMenuItemID(1), 20u);
    EXPECT_EQ(popup.GetMenuItemID(2), 31u);
    EXPECT_TRUE(popup.GetMenuState(31, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(popup.DeleteMenu(10, MF_BYCOMMAND));
    EXPECT_FALSE(popup.DeleteMenu(10, MF_BYCOMMAND));
    EXPECT_EQ(popup.GetMenuItemCount(), 2);
    EXPECT_EQ(popup.EnableMenuItem(99, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(-1));
}

} // namespace

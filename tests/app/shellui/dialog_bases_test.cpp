// The program's dialog bases: grey colours unless the system's are chosen,
// the sheets' UI font on every page, the pages' apply step, the help of F1
// and the context menu, ShowMessageBox.
#include "shellui/DialogBases.h"
#include "shellui/DialogColours.h"
#include "shellui/HelpTopics.h"
#include "shellui/MainFrame.h"
#include "shell/AppFolders.h"
#include "TempDir.h"

#include "resource_options.h"
#include "resource_shell_dialogs.h"
#include "winui/ContextHelp.h"
#include "winui/Session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

class DialogBasesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        UseWindowsDialogColor = 0;
        winui::SetMessageBoxResponder(nullptr);
    }
};

TEST_F(DialogBasesTest, StaticTextsAndTheDialogAreGreyUnlessTheSystemColoursAreChosen)
{
    CQVTDialog dialog(IDD_WAIT);
    ASSERT_TRUE(dialog.Create(IDD_WAIT));
    CWnd* text = dialog.GetDlgItem(IDC_WAIT_TEXT);
    CClientDC dc(text);
    const LRESULT grey = dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                            reinterpret_cast<LPARAM>(text->m_hWnd));
    EXPECT_EQ(dc.GetBkColor(), RGB(204, 204, 204));
    EXPECT_EQ(dialog.SendMessage(WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc.m_hDC),
                                 reinterpret_cast<LPARAM>(dialog.m_hWnd)),
              grey);
    LOGBRUSH brush{};
    ASSERT_NE(GetObject(reinterpret_cast<HANDLE>(grey), sizeof brush, &brush), 0);
    EXPECT_EQ(brush.lbColor, RGB(204, 204, 204));

    UseWindowsDialogColor = 1;
    const LRESULT system = dialog.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                              reinterpret_cast<LPARAM>(text->m_hWnd));
    EXPECT_NE(system, grey);
    dialog.DestroyWindow();
}

// A page whose own template names another font.
class ArialPage : public CQVTPropertyPage {
public:
    ArialPage() : CQVTPropertyPage(IDD_PROGRESS)
    {
        tpl_.Load(IDD_PROGRESS);
        tpl_.SetFont("DejaVu Serif", 14);
        m_psp.dwFlags |= PSP_DLGINDIRECT;
        m_psp.pResource = tpl_.Get();
    }
    int applied = 0;

protected:
    void OnOK() override { ++applied; }

private:
    CDialogTemplate tpl_;
};

class InspectingSheet : public CQVTPropertySheet {
public:
    using CQVTPropertySheet::CQVTPropertySheet;
    CString face;
    WORD size = 0;

protected:
    void BuildPropPageArray() override
    {
        CQVTPropertySheet::BuildPropPageArray();
        CDialogTemplate::GetFont(m_psh.ppsp[0].pResource, face, size);
    }
};

TEST_F(DialogBasesTest, SheetsShowTheUiFaceAndPagesApplyThroughApplyPage)
{
    InspectingSheet sheet(IDS_ABOUT_CAPTION);
    ArialPage page;
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.face, CQVTPropertySheet::SheetFontFace().c_str());
    EXPECT_EQ(sheet.face, winui::LoadResourceString(IDS_UI_FACE).c_str());
    EXPECT_EQ(sheet.size, 9);

    page.SetModified(TRUE);
    EXPECT_TRUE(page.IsModified());
    EXPECT_TRUE(sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
    sheet.PressButton(PSBTN_APPLYNOW);
    EXPECT_EQ(page.applied, 1); // OnApply -> ApplyPage -> OnOK
    EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
    sheet.DestroyWindow();
}

TEST_F(DialogBasesTest, ShowMessageBoxTakesAStringIdOrAText)
{
    std::vector<std::pair<std::string, std::string>> shown;
    winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& r) {
        shown.emplace_back(r.text, r.caption);
        return IDOK;
    });
    ShowMessageBox(nullptr, IDS_TIME_REMAINING, IDS_PRODUCT_TITLE, MB_OK);
    ShowMessageBox(nullptr, "A text of its own", IDS_PRODUCT_TITLE, MB_OK | MB_ICONERROR);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"Estimated time remaining", "Quor len! 8 Ace"}));
    EXPECT_EQ(shown[1], (std::pair<std::string, std::string>{"A text of its own", "Quor len! 8 Ace"}));
}

// Records the help it is asked to open.
class HelpDialog : public CQVTDialog {
public:
    HelpDialog() : CQVTDialog(IDD_SELECT_FOLDER) {}
    std::vector<std::pair<HWND, UINT>> opened;

protected:
    BOOL OpenHelp(HWND control, UINT command) override
    {
        opened.emplace_back(control, command);
        return TRUE;
    }
};

TEST_F(DialogBasesTest, F1AndTheContextMenuOpenHelpForOkCancelAndControlsWithAHelpId)
{
    HelpDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_SELECT_FOLDER));
    dialog.ShowWindow(SW_SHOW);
    const HWND ok = dialog.GetDlgItem(IDOK)->m_hWnd;
    const HWND edit = dialog.GetDlgItem(IDC_SELDIR_PATH)->m_hWnd;
    const auto f1 = [](HWND target) {
        ::SetFocus(target);
        winui::SimulateKeyInput(target, juce::KeyPress(juce::KeyPress::F1Key));
    };
    f1(edit); // no help id: nothing
    EXPECT_TRUE(dialog.opened.empty());
    f1(ok);
    ::SetWindowContextHelpId(edit, 4711);
    f1(edit);
    // A right click on OK asks for its context menu, which its dialog hears.
    winui::SimulateMouseInput(ok, WM_RBUTTONDOWN, MK_RBUTTON, POINT{3, 3});
    winui::SimulateMouseInput(ok, WM_RBUTTONUP, 0, POINT{3, 3});
    const std::vector<std::pair<HWND, UINT>> expected = {{ok, 17}, {edit, 17}, {ok, 16}};
    EXPECT_EQ(dialog.opened, expected);
    dialog.DestroyWindow();
}


// The dialogs' help opens the program's manual through the desktop's opener,
// here a script on PATH that notes what it was given.
TEST(ProgramHelp, HelpOpensTheManualInTheProgramFolderAndFailsWithoutIt)
{
    TempDir dir;
    const std::string noted = dir.file("opened.txt");
    {
        std::ofstream script(dir.file("xdg-open"));
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << noted << "'\n";
    }
    ASSERT_EQ(std::system(("chmod +x '" + dir.file("xdg-open") + "'").c_str()), 0);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.path() + ":" + path).c_str(), 1);
    const std::string installed = GetProgramFolderFilePath("");
    ASSERT_TRUE(KeepProgramFolder(dir.path() + "/"));

    EXPECT_EQ(OpenProgramManual(nullptr), kNoManual);
    EXPECT_FALSE(OpenHelpTopic(nullptr, kHelpCommandWmHelp));
    const std::string manual = dir.file("Quor len! Ace User's Manual.pdf");
    std::ofstream(manual) << "%PDF-1.4\n";
    EXPECT_TRUE(OpenHelpTopic(nullptr, kHelpCommandContextMenu));
    std::string opened;
    for (int i = 0; i < 200 && opened.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(noted);
        std::stringstream text;
        text << in.rdbuf();
        opened = text.str();
    }
    EXPECT_EQ(opened, manual);

    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(KeepProgramFolder(installed));
}

} // namespace

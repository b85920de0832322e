// The options sheet's pages and buttons, the progress note, and the plain
// window base's menu-loop timer.
#include "OptionsFixture.h"

#include "shellui/FullConvDlg.h"
#include "shellui/IDPushButton.h"
#include "shellui/OptionsSheet.h"
#include "shellui/PlayWnd.h"

#include "resource_options.h"
#include "winui/Session.h"

#include <string>
#include <vector>

namespace {

class OptionsSheetTest : public OptionsFixture {
protected:
    void TearDown() override
    {
        SetThreadUILanguage(0);
        OptionsFixture::TearDown();
    }
};

TEST_F(OptionsSheetTest, WithoutATouchDigitizerTheSheetHasFourPagesInOrder)
{
    // No touch screen without a display.
    EXPECT_FALSE(TouchDigitizerReady());
    CQVTAppOptionPropSheet sheet(IDS_OPTIONS_CAPTION, nullptr, kOptionsFolderPage);
    ASSERT_EQ(sheet.GetPageCount(), 4);
    EXPECT_EQ(sheet.GetPage(0), &sheet.GeneralPage());
    EXPECT_EQ(sheet.GetPage(1), &sheet.RecordingPage());
    EXPECT_EQ(sheet.GetPage(2), &sheet.FolderPage());
    EXPECT_NE(dynamic_cast<CQVTCdrSettingDlg*>(sheet.GetPage(3)), nullptr);
    ASSERT_TRUE(sheet.Create());
    EXPECT_EQ(sheet.GetActivePage(), &sheet.FolderPage());
    std::string caption;
    sheet.GetWindowText(caption);
    EXPECT_EQ(caption, "Options");
    sheet.DestroyWindow();
}

TEST_F(OptionsSheetTest, TheHelpButtonShowsOnlyWithTheJapaneseInterface)
{
    for (LANGID language : {LANGID(1033), LANGID(1041)}) {
        SetThreadUILanguage(language);
        CQVTAppOptionPropSheet sheet(IDS_OPTIONS_CAPTION);
        ASSERT_TRUE(sheet.Create());
        CWnd* help = sheet.GetDlgItem(IDHELP);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->IsWindowVisible() != FALSE, language == 1041) << language;
        sheet.DestroyWindow();
    }
}

TEST_F(OptionsSheetTest, TheJapaneseHelpButtonOpensTheManualOrSaysThatNoneIsInstalled)
{
    SetThreadUILanguage(1041);
    std::vector<std::string> boxes;
    winui::SetMessageBoxResponder([&](const winui::MessageBoxRequest& box) {
        boxes.push_back(box.text);
        return IDOK;
    });
    CQVTAppOptionPropSheet sheet(IDS_OPTIONS_CAPTION);
    ASSERT_TRUE(sheet.Create());
    // The test's program folder holds no manual.
    sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED), 0);
    winui::SetMessageBoxResponder(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Quor len! Ace User's Manual.pdf"), std::string::npos) << boxes[0];
    sheet.DestroyWindow();
}

TEST_F(OptionsSheetTest, EveryMessageHasItsJapaneseText)
{
    const UINT ids[] = {IDS_OPTIONS_CAPTION, IDS_NEW_FOLDER_NAME, IDS_CLEAR_FILE_HISTORY, IDS_AUTOSTOP_MINUTES_RANGE,
                        IDS_AUTOSTOP_SECONDS_RANGE, IDS_PREROLL_RANGE, IDS_WORKDIR_BACK_TO_DEFAULT,
                        IDS_CREATE_MISSING_FOLDER, IDS_WORKDIR_NO_SPACE, IDS_FOLDER_NAME_EXISTS, IDS_LOCAL_DISKS_ONLY,
                        IDS_FOLDER_CREATE_FAILED, IDS_CHECKING_VST_PLUGINS, IDS_VST_ROOT_REFUSED,
                        IDS_VST_PROGRAM_FILES_REFUSED, IDS_VST_FOLDER_LIST_FULL, IDS_TIMER_SAME_TIMES,
                        IDS_TIMER_END_BEFORE_START, IDS_TIMER_START_PASSED, IDS_TIMER_START_TOO_SOON,
                        IDS_TIMER_BAD_DATE_TIME, IDS_TOUCH_NEXT_STARTUP, IDS_TOUCH_TAP_RANGE};
    for (UINT id : ids) {
        SetThreadUILanguage(1033);
        const std::string english = winui::LoadResourceString(id);
        SetThreadUILanguage(1041);
        const std::string japanese = winui::LoadResourceString(id);
        EXPECT_FALSE(english.empty()) << id;
        EXPECT_NE(japanese, english) << id;
        // A format keeps its one argument in both languages.
        for (const char* token : {"%s", "%c", "%d"})
            EXPECT_EQ(english.find(token) == std::string::npos, japanese.find(token) == std::string::npos)
                << id << " " << token;
    }
}

TEST_F(OptionsSheetTest, TheStandardButtonsAreCentredTogether)
{
    CQVTAppOptionPropSheet sheet(IDS_OPTIONS_CAPTION);
    ASSERT_TRUE(sheet.Create());
    RECT client{}, joined{};
    sheet.GetClientRect(&client);
    int top = -1;
    for (int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) {
        RECT r{};
        sheet.GetDlgItem(id)->GetWindowRect(&r);
        sheet.ScreenToClient(&r);
        if (id == IDOK)
            joined = r, top = r.top;
        UnionRect(&joined, &joined, &r);
        EXPECT_EQ(r.top, top);
    }
    EXPECT_LE(std::abs((joined.left - client.left) - (client.right - joined.right)), 1);
    sheet.DestroyWindow();
}

TEST_F(OptionsSheetTest, NothingMovesWhenOneOfTheThreeButtonsIsMissing)
{
    // The tap dialog has OK and Cancel but no Apply.
    CDialog dialog(IDD_TAP_TEMPO);
    ASSERT_TRUE(dialog.Create(IDD_TAP_TEMPO));
    RECT before{}, after{};
    dialog.GetDlgItem(IDOK)->GetWindowRect(&before);
    CQVTIDPushButton buttons;
    buttons.SetSheet(&dialog);
    buttons.CenterSheetButtons();
    dialog.GetDlgItem(IDOK)->GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left);
    dialog.DestroyWindow();
}

TEST_F(OptionsSheetTest, TheProgressNoteTakesItsTextAndIsABorderlessBox)
{
    CFULLConvDlg note;
    ASSERT_TRUE(note.CreateCentred());
    std::string text;
    note.GetDlgItemText(IDC_FULLCONV_TEXT, text);
    EXPECT_EQ(text, "Progressing..");
    note.SetMessageText(winui::LoadResourceString(IDS_CHECKING_VST_PLUGINS));
    note.GetDlgItemText(IDC_FULLCONV_TEXT, text);
    EXPECT_EQ(text, "Checking VST plugins...");
    EXPECT_EQ(note.GetStyle() & WS_CAPTION, static_cast<DWORD>(WS_BORDER));
    RECT r{0, 0, 143, 46}, window{};
    note.MapDialogRect(&r);
    note.GetClientRect(&window);
    EXPECT_EQ(window.right, r.right);
    EXPECT_EQ(window.bottom, r.bottom);
    note.DestroyWindow();
}

TEST_F(OptionsSheetTest, TheMenuLoopTimerRunsOnlyWhileAMenuIsOpen)
{
    CQVTWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "container", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    window.SendMessage(WM_ENTERMENULOOP, FALSE);
    EXPECT_EQ(window.GetMenuLoopTimer(), kPlayWndMenuLoopTimer);
    window.SendMessage(WM_ENTERMENULOOP, TRUE); // a nested popup keeps the one timer
    EXPECT_EQ(window.GetMenuLoopTimer(), kPlayWndMenuLoopTimer);
    window.SendMessage(WM_EXITMENULOOP, FALSE);
    EXPECT_EQ(window.GetMenuLoopTimer(), 0u);
    EXPECT_FALSE(window.KillTimer(kPlayWndMenuLoopTimer));
    window.DestroyWindow();
}

} // namespace

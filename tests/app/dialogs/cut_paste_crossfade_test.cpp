// The Cut or Paste with Cross Fade window: its time limits, its type, the
// commands its buttons send to the frame, its keys and its stored settings.
#include "ScriptedDialog.h"
#include "dialogs/CutPasteCrossfadeDialog.h"
#include "dialogs/CutPasteCrossfadeSettings.h"
#include "resource_editing_dialogs.h"
#include "resource_editor_window.h"
#include "shell/SettingsStore.h"
#include "winui/Session.h"

#include <filesystem>
#include <vector>

namespace {

// Stands for the main frame: records the commands posted to it. A frame
// deletes itself as it is destroyed.
class CommandSink : public CFrameWnd {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class CutPasteCrossfadeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner->Create(nullptr, "owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
        ASSERT_TRUE(window.CreateWindowFor(owner));
        window.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (window.m_hWnd)
            window.DestroyWindow();
        owner->DestroyWindow();
    }
    void TypeTime(const char* text)
    {
        window.GetDlgItem(IDC_XFADE_TIME)->SetFocus();
        window.SetDlgItemText(IDC_XFADE_TIME, text);
        window.SetFocus();
    }

    CommandSink* owner = new CommandSink;
    CWaveCutPasteCrossfadeDlg window;
};

TEST(CutPasteCrossfadeTime, TypedTimesAreLimitedToTwoSeconds)
{
    const struct {
        const char* typed;
        int kept;
    } cases[] = {{"5000", 2000}, {"2000", 2000}, {"30", 30}, {"1", 1}, {"0", 0}, {"", 0}, {"-4", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CWaveCutPasteCrossfadeDlg::LimitTime(c.typed), c.kept) << '"' << c.typed << '"';
}

TEST_F(CutPasteCrossfadeTest, LeavingTheTimeWritesBackTheLimitedValueAndKeepsIt)
{
    TypeTime("5000");
    EXPECT_EQ(DialogText(window, IDC_XFADE_TIME), "2000");
    EXPECT_EQ(GetCutPasteCrossfadeTime(), 2000);
    TypeTime("");
    EXPECT_EQ(DialogText(window, IDC_XFADE_TIME), "0");
    EXPECT_EQ(GetCutPasteCrossfadeTime(), 0);

    // Enter in the edit commits too, and the key goes no further.
    window.GetDlgItem(IDC_XFADE_TIME)->SetFocus();
    window.SetDlgItemText(IDC_XFADE_TIME, "75");
    MSG enter{};
    enter.hwnd = window.GetDlgItem(IDC_XFADE_TIME)->m_hWnd;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(window.PreTranslateMessage(&enter));
    EXPECT_EQ(GetCutPasteCrossfadeTime(), 75);
    EXPECT_EQ(::GetFocus(), window.m_hWnd);
}

TEST_F(CutPasteCrossfadeTest, TheButtonsSendTheFrameTheCrossFadeCommands)
{
    window.EnableCutButton(TRUE);
    window.EnablePasteButton(FALSE);
    EXPECT_FALSE(window.GetDlgItem(IDC_XFADE_PASTE)->IsWindowEnabled());
    window.SendDlgItemMessage(IDC_XFADE_CUT, BM_CLICK);
    window.SendDlgItemMessage(IDC_XFADE_PASTE, BM_CLICK); // disabled: nothing
    window.EnablePasteButton(TRUE);
    window.SendDlgItemMessage(IDC_XFADE_PASTE, BM_CLICK);
    winui::PumpPendingMessages();
    EXPECT_EQ(owner->commands, (std::vector<UINT>{IDM_EDIT_CUT_CROSSFADE, IDM_EDIT_PASTE_CROSSFADE}));
}

TEST_F(CutPasteCrossfadeTest, CancelHidesAndDestroyingStoresTimeAndType)
{
    window.SendDlgItemMessage(IDC_XFADE_CURVE, BM_CLICK);
    EXPECT_EQ(GetCutPasteCrossfadeType(), 1);
    TypeTime("120");
    window.SendMessage(WM_COMMAND, IDCANCEL);
    ASSERT_TRUE(window.m_hWnd);
    EXPECT_FALSE(window.IsWindowVisible());
    window.DestroyWindow();
    EXPECT_EQ(ReadIntSetting("Settings", "CutPasteCrossfadeType", -1, kSettingsFileName, TRUE), 1);
    EXPECT_EQ(ReadIntSetting("Settings", "CutPasteCrossfadeTime", -1, kSettingsFileName, TRUE), 120);

    // A new window shows what was kept.
    CWaveCutPasteCrossfadeDlg again;
    ASSERT_TRUE(again.CreateWindowFor(owner));
    EXPECT_TRUE(again.IsDlgButtonChecked(IDC_XFADE_CURVE));
    EXPECT_EQ(DialogText(again, IDC_XFADE_TIME), "120");
    again.SendDlgItemMessage(IDC_XFADE_STRAIGHT, BM_CLICK);
    EXPECT_EQ(GetCutPasteCrossfadeType(), 0);
    again.DestroyWindow();
}

TEST_F(CutPasteCrossfadeTest, EveryTextFitsInBothLanguages)
{
    const LANGID previous = GetUserDefaultUILanguage();
    const struct {
        const char* name;
        LANGID id;
    } languages[] = {{"English", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)},
                     {"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)}};
    for (const auto& language : languages) {
        SetThreadUILanguage(language.id);
        CWaveCutPasteCrossfadeDlg shown;
        ASSERT_TRUE(shown.CreateWindowFor(owner));
        shown.ShowWindow(SW_SHOW);
        const std::string name = std::string("cut_paste_crossfade_") + language.name;
        ExpectTextsFit(shown, name);
        std::filesystem::create_directories(QA_TEST_OUTPUT_DIR);
        EXPECT_TRUE(winui::SaveImageAsPng(winui::RenderWindow(shown.m_hWnd),
                                          std::string(QA_TEST_OUTPUT_DIR) + "/" + name + ".png"));
        shown.DestroyWindow();
    }
    SetThreadUILanguage(previous);
}

} // namespace

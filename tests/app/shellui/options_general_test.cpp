// The general and recording pages, the auto-stop dialog and the sheet's
// apply and cancel: the keys of "Settings" as the start-up read finds them.
#include "OptionsFixture.h"

#include "shellui/AutoStopDialog.h"
#include "shellui/GeneralSettingsPages.h"
#include "shellui/OptionsSheet.h"

#include "resource_options.h"

#include <functional>

namespace {

// A click on the upper or the lower arrow of the dialog's up-down.
void ClickArrow(CWnd& dialog, int id, bool up)
{
    CWnd* spin = dialog.GetDlgItem(id);
    ASSERT_NE(spin, nullptr);
    CRect r;
    spin->GetClientRect(&r);
    const LPARAM at = MAKELPARAM(r.Width() / 2, up ? 1 : r.bottom - 2);
    spin->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    spin->SendMessage(WM_LBUTTONUP, 0, at);
}

class GeneralSettingsTest : public OptionsFixture {
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        sheet = std::make_unique<CQVTAppOptionPropSheet>(IDS_OPTIONS_CAPTION);
        ASSERT_TRUE(sheet->Create());
    }
    void TearDown() override
    {
        if (sheet && sheet->m_hWnd)
            sheet->DestroyWindow();
        sheet.reset();
        OptionsFixture::TearDown();
    }
    CWnd& Page(UINT index)
    {
        sheet->SetActivePage(static_cast<int>(index));
        return *sheet->GetActivePage();
    }
    static void Click(CWnd& page, int id) { page.GetDlgItem(id)->SendMessage(BM_CLICK); }
    static bool Checked(CWnd& page, int id) { return page.IsDlgButtonChecked(id) == BST_CHECKED; }

    std::unique_ptr<CQVTAppOptionPropSheet> sheet;
};

TEST_F(GeneralSettingsTest, AFreshSettingsFileShowsTheDefaults)
{
    CWnd& general = Page(kOptionsGeneralPage);
    for (int on : {IDC_GEN_SCROLL_EDGE, IDC_GEN_ZOOM_CURSOR, IDC_GEN_NEWFILE_ASK, IDC_GEN_TOOLTIPS,
                   IDC_GEN_NO_DISPLAY_SLEEP})
        EXPECT_TRUE(Checked(general, on)) << on;
    for (int off : {IDC_GEN_SCROLL_AUTO, IDC_GEN_ZOOM_LEFT, IDC_GEN_ZOOM_CENTER, IDC_GEN_NEWFILE_SAME, IDC_GEN_NO_SES})
        EXPECT_FALSE(Checked(general, off)) << off;

    CWnd& recording = Page(kOptionsRecordingPage);
    for (int on : {IDC_REC_LOOP_PLAY, IDC_REC_START_AT_SELECTION})
        EXPECT_TRUE(Checked(recording, on)) << on;
    for (int off : {IDC_REC_DRAW_WAVE, IDC_REC_SAVE_BACKGROUND})
        EXPECT_FALSE(Checked(recording, off)) << off;
    std::string preRoll;
    recording.GetDlgItemText(IDC_REC_PREROLL, preRoll);
    EXPECT_EQ(preRoll, "0");
    // Filling the pages changed nothing of the user's.
    EXPECT_FALSE(sheet->GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
}

TEST_F(GeneralSettingsTest, ApplyWritesEveryKeyAndTheStartupReadFindsThem)
{
    CWnd& general = Page(kOptionsGeneralPage);
    for (int id : {IDC_GEN_SCROLL_AUTO, IDC_GEN_ZOOM_CENTER, IDC_GEN_NEWFILE_SAME, IDC_GEN_TOOLTIPS, IDC_GEN_NO_SES,
                   IDC_GEN_NO_DISPLAY_SLEEP})
        Click(general, id);
    EXPECT_TRUE(sheet->GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());

    CWnd& recording = Page(kOptionsRecordingPage);
    for (int id : {IDC_REC_DRAW_WAVE, IDC_REC_SAVE_BACKGROUND, IDC_REC_LOOP_PLAY, IDC_REC_START_AT_SELECTION})
        Click(recording, id);
    recording.SetDlgItemText(IDC_REC_PREROLL, "10");
    sheet->PressButton(PSBTN_APPLYNOW);

    EXPECT_TRUE(shown.empty());
    for (const char* line : {"PlayScrollMode=1", "ZoomBase=1", "NewFileSkip=1", "ToolTipText=0", "NoDisplaySleep=0",
                             "NoMkaeSES=1", "DrawWaveAtRec=1", "RecPauseMilliSec=10000", "SelectLoopPlay=0",
                             "SelectStartPlay=0", "SaveBackground=1"})
        EXPECT_TRUE(HasLine(line)) << line << "\n" << SettingsText();

    const StartupSettings read = ReadStartupSettings(false);
    const StartupSettings& now = OptionsStartupSettings();
    EXPECT_EQ(read.PlayScrollMode, 1);
    EXPECT_EQ(read.ZoomBase, 1);
    EXPECT_EQ(read.NewFileSkip, 1);
    EXPECT_EQ(read.ToolTipText, 0);
    EXPECT_EQ(read.NoDisplaySleep, 0);
    EXPECT_EQ(read.NoMkaeSES, 1);
    EXPECT_EQ(read.DrawWaveAtRec, 1);
    EXPECT_EQ(read.RecPauseMilliSec, 10000);
    EXPECT_EQ(read.SelectLoopPlay, 0);
    EXPECT_EQ(read.SelectStartPlay, 0);
    EXPECT_EQ(read.SaveBackground, 1);
    EXPECT_EQ(now.RecPauseMilliSec, 10000);
    EXPECT_EQ(now.ZoomBase, 1);
    EXPECT_EQ(GetDrawWaveAtRec(), 1);

    // A page made afterwards starts from the new values.
    CQVTAppOptionPropSheet again(IDS_OPTIONS_CAPTION);
    ASSERT_TRUE(again.Create());
    again.SetActivePage(static_cast<int>(kOptionsGeneralPage));
    EXPECT_TRUE(Checked(*again.GetActivePage(), IDC_GEN_ZOOM_CENTER));
    again.DestroyWindow();
}

TEST_F(GeneralSettingsTest, APreRollAboveTenSecondsIsRefusedAndNothingIsStored)
{
    CWnd& recording = Page(kOptionsRecordingPage);
    Click(recording, IDC_REC_DRAW_WAVE);
    recording.SetDlgItemText(IDC_REC_PREROLL, "11");
    sheet->PressButton(PSBTN_APPLYNOW);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Please specify the duration of Pre-Roll recording between 0 to 10 seconds.");
    EXPECT_EQ(Setting("DrawWaveAtRec"), -99);
    EXPECT_EQ(Setting("RecPauseMilliSec"), -99);
    EXPECT_EQ(OptionsStartupSettings().DrawWaveAtRec, 0);
    EXPECT_EQ(sheet->GetActivePage(), &sheet->RecordingPage());
}

TEST_F(GeneralSettingsTest, ThePreRollArrowsStepWithinZeroToTenAndMarkThePageChanged)
{
    CWnd& recording = Page(kOptionsRecordingPage);
    auto preRoll = [&] {
        std::string text;
        recording.GetDlgItemText(IDC_REC_PREROLL, text);
        return text;
    };
    ClickArrow(recording, IDC_REC_PREROLL_SPIN, true);
    EXPECT_EQ(preRoll(), "1");
    EXPECT_TRUE(sheet->GetDlgItem(ID_APPLY_NOW)->IsWindowEnabled());
    ClickArrow(recording, IDC_REC_PREROLL_SPIN, false);
    ClickArrow(recording, IDC_REC_PREROLL_SPIN, false);
    EXPECT_EQ(preRoll(), "0");

    recording.SetDlgItemText(IDC_REC_PREROLL, "9");
    ClickArrow(recording, IDC_REC_PREROLL_SPIN, true);
    ClickArrow(recording, IDC_REC_PREROLL_SPIN, true);
    EXPECT_EQ(preRoll(), "10");
    sheet->PressButton(PSBTN_APPLYNOW);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Setting("RecPauseMilliSec"), 10000);
}

TEST_F(GeneralSettingsTest, CancelDiscardsTheChangesAndOkKeepsThem)
{
    Click(Page(kOptionsGeneralPage), IDC_GEN_ZOOM_LEFT);
    sheet->PressButton(PSBTN_CANCEL);
    EXPECT_EQ(Setting("ZoomBase"), -99);
    EXPECT_EQ(OptionsStartupSettings().ZoomBase, 2);

    sheet = std::make_unique<CQVTAppOptionPropSheet>(IDS_OPTIONS_CAPTION);
    ASSERT_TRUE(sheet->Create());
    Click(Page(kOptionsGeneralPage), IDC_GEN_ZOOM_LEFT);
    sheet->PressButton(PSBTN_OK);
    EXPECT_EQ(Setting("ZoomBase"), 0);
    EXPECT_EQ(OptionsStartupSettings().ZoomBase, 0);
}

TEST(FileHistoryMenuTest, RemovingTheEntriesLeavesThePlaceholderAndTheOtherCommands)
{
    CMenu bar, file;
    ASSERT_TRUE(bar.CreateMenu());
    ASSERT_TRUE(file.CreatePopupMenu());
    file.AppendMenu(MF_STRING, 57601, "Open");
    for (UINT id = 57616; id < 57616 + 3; ++id)
        file.AppendMenu(MF_STRING, id, "recent");
    file.AppendMenu(MF_STRING, 57665, "Exit");
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), "File");

    RemoveRecentFileMenuItems(bar.m_hMenu, 15);
    CMenu* first = bar.GetSubMenu(0);
    ASSERT_NE(first, nullptr);
    std::vector<UINT> ids;
    for (int i = 0; i < first->GetMenuItemCount(); ++i)
        ids.push_back(first->GetMenuItemID(i));
    EXPECT_EQ(ids, (std::vector<UINT>{57601, 57616, 57665}));
    RemoveRecentFileMenuItems(nullptr, 15); // no menu: nothing to do
}

// The auto-stop dialog, worked by its controls once it shows.
class ScriptedAutoStop : public CQVTRecAutoStopSettingDlg {
public:
    static constexpr UINT kRun = WM_APP + 7;
    std::function<void(CDialog&)> script;
    BOOL OnInitDialog() override
    {
        CQVTRecAutoStopSettingDlg::OnInitDialog();
        PostMessage(kRun);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kRun)
            return CQVTRecAutoStopSettingDlg::WindowProc(message, wParam, lParam);
        script(*this);
        return 0;
    }
};

class AutoStopTest : public OptionsFixture {
protected:
    void TearDown() override
    {
        RecordAutoStopTime = 0;
        OptionsFixture::TearDown();
    }
    // Types the two texts, presses OK and, when the dialog stays, Cancel.
    INT_PTR Run(const char* minutes, const char* seconds)
    {
        ScriptedAutoStop dialog;
        dialog.script = [&](CDialog& d) {
            d.GetDlgItemText(IDC_AUTOSTOP_MINUTES, shownMinutes);
            d.GetDlgItemText(IDC_AUTOSTOP_SECONDS, shownSeconds);
            enableVisible = d.GetDlgItem(IDC_AUTOSTOP_ENABLE)->IsWindowVisible();
            d.SetDlgItemText(IDC_AUTOSTOP_MINUTES, minutes);
            d.SetDlgItemText(IDC_AUTOSTOP_SECONDS, seconds);
            d.SendMessage(WM_COMMAND, IDOK);
            if (d.IsWindowVisible()) // refused: the dialog stays
                d.SendMessage(WM_COMMAND, IDCANCEL);
        };
        return dialog.DoModal();
    }
    std::string shownMinutes, shownSeconds;
    BOOL enableVisible = TRUE;
};

TEST_F(AutoStopTest, TheTimeIsSetInMillisecondsWithinItsLimits)
{
    struct Case {
        const char* minutes;
        const char* seconds;
        INT_PTR result;
        DWORD time;
        const char* message;
    };
    const Case cases[] = {
        {"32767", "59", IDOK, 1966079000u, nullptr},
        {"", "", IDOK, 0u, nullptr},
        {"1", "5", IDOK, 65000u, nullptr},
        {"32768", "0", IDCANCEL, 4242u, "Please specify the minute between 0 to 32767."},
        {"0", "60", IDCANCEL, 4242u, "Please specify the second between 0 to 59."},
    };
    for (const Case& c : cases) {
        RecordAutoStopTime = 4242;
        shown.clear();
        EXPECT_EQ(Run(c.minutes, c.seconds), c.result) << c.minutes << ":" << c.seconds;
        EXPECT_EQ(RecordAutoStopTime, c.time) << c.minutes << ":" << c.seconds;
        if (c.message) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], c.message);
        } else {
            EXPECT_TRUE(shown.empty());
        }
    }
}

TEST_F(AutoStopTest, TheArrowsStepMinutesAndSecondsWithinTheirLimits)
{
    const struct {
        DWORD start;
        bool up;
        DWORD time;
    } cases[] = {
        {(32766u * 60 + 58) * 1000, true, (32767u * 60 + 59) * 1000},
        {(1u * 60 + 1) * 1000, false, 0u},
    };
    for (const auto& c : cases) {
        RecordAutoStopTime = c.start;
        ScriptedAutoStop dialog;
        dialog.script = [&](CDialog& d) {
            for (int i = 0; i < 2; ++i)
                for (int spin : {IDC_AUTOSTOP_MINUTES_SPIN, IDC_AUTOSTOP_SECONDS_SPIN})
                    ClickArrow(d, spin, c.up);
            d.SendMessage(WM_COMMAND, IDOK);
        };
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(RecordAutoStopTime, c.time) << c.start;
        EXPECT_TRUE(shown.empty());
    }
}

TEST_F(AutoStopTest, OpeningShowsTheCurrentTimeInMinutesAndSeconds)
{
    RecordAutoStopTime = (125 * 60 + 7) * 1000 + 400;
    Run("0", "0");
    EXPECT_EQ(shownMinutes, "125");
    EXPECT_EQ(shownSeconds, "7");
    EXPECT_FALSE(enableVisible);
}

} // namespace

// The tap tempo, the CD import name choice, the tab order list, the in-place
// edit and the skin bitmap object.
#include "OptionsFixture.h"

#include "shellui/CdFileNameDialog.h"
#include "shellui/NotifyEdit.h"
#include "shellui/QvtBitmap.h"
#include "shellui/TabOrderList.h"
#include "shellui/TapDialog.h"
#include "shellui/TimerRecDialog.h"

#include "resource_options.h"
#include "resource_shell_dialogs.h"

#include <ctime>

namespace {

class SmallDialogsTest : public OptionsFixture {};

std::string TempoText(const CDialog& dialog)
{
    std::string text;
    dialog.GetDlgItemText(IDC_TAP_TEMPO_TEXT, text);
    return text;
}

TEST_F(SmallDialogsTest, TapTempoIsTheMeanOfTheIntervalsTempos)
{
    CTapDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create(IDD_TAP_TEMPO));
    struct Step {
        DWORD t;
        const char* shown;
    };
    // 500 ms gives 120, 1000 ms gives 60: the mean is 90, not 60000 / 750.
    const Step steps[] = {{10000, ""}, {10500, "120.00"}, {11000, "120.00"}, {12000, "100.00"}};
    for (const Step& step : steps) {
        dialog.Tap(step.t);
        EXPECT_EQ(TempoText(dialog), step.shown) << step.t;
    }
    EXPECT_DOUBLE_EQ(dialog.GetAverageTempo(), 100.0);

    CTapDialog second(nullptr);
    second.Tap(0xFFFFFF00u);
    second.Tap(0x000000F4u); // the multimedia time wrapped: 500 ms
    EXPECT_DOUBLE_EQ(second.GetAverageTempo(), 120.0);
    dialog.DestroyWindow();
}

TEST_F(SmallDialogsTest, BeforeTwoTapsTheTempoStaysAsItWas)
{
    CTapDialog none(nullptr, 98.5);
    EXPECT_DOUBLE_EQ(none.GetAverageTempo(), 98.5);
    CTapDialog one(nullptr, 98.5);
    one.Tap(1000);
    EXPECT_DOUBLE_EQ(one.GetAverageTempo(), 98.5);
    EXPECT_EQ(one.GetIntervalCount(), 0u);
    one.Tap(1000); // the same millisecond measures no interval
    EXPECT_DOUBLE_EQ(one.GetAverageTempo(), 98.5);
    one.Tap(1600);
    EXPECT_DOUBLE_EQ(one.GetAverageTempo(), 100.0);
}

TEST_F(SmallDialogsTest, InputsFilenameGreysAddTrackNoButKeepsItsValue)
{
    CCDRippingSaveFilenameSettingDlg dialog(nullptr);
    dialog.m_bAddTrackNumber = TRUE;
    ASSERT_TRUE(dialog.Create(IDD_CD_FILENAME));
    CWnd* trackNo = dialog.GetDlgItem(IDC_CDNAME_TRACK_NO);
    EXPECT_TRUE(trackNo->IsWindowEnabled());
    dialog.GetDlgItem(IDC_CDNAME_INPUT)->SendMessage(BM_CLICK);
    EXPECT_FALSE(trackNo->IsWindowEnabled());
    EXPECT_EQ(dialog.m_nNameChoice, 1);
    EXPECT_TRUE(dialog.m_bAddTrackNumber);
    dialog.GetDlgItem(IDC_CDNAME_AUTOMATIC)->SendMessage(BM_CLICK);
    EXPECT_TRUE(trackNo->IsWindowEnabled());
    dialog.DestroyWindow();

    CCDRippingSaveFilenameSettingDlg typed(nullptr);
    typed.m_nNameChoice = 1;
    ASSERT_TRUE(typed.Create(IDD_CD_FILENAME));
    EXPECT_EQ(typed.IsDlgButtonChecked(IDC_CDNAME_INPUT), BST_CHECKED);
    EXPECT_FALSE(typed.GetDlgItem(IDC_CDNAME_TRACK_NO)->IsWindowEnabled());
    typed.DestroyWindow();
}

TEST_F(SmallDialogsTest, TabOrderSkipsHiddenAndDisabledControlsAndWraps)
{
    CDialog dialog(IDD_TAP_TEMPO);
    ASSERT_TRUE(dialog.Create(IDD_TAP_TEMPO));
    dialog.ShowWindow(SW_SHOW);
    CWnd* tap = dialog.GetDlgItem(IDC_TAP_TAP);
    CWnd* play = dialog.GetDlgItem(IDC_TAP_PLAYBACK);
    CWnd* ok = dialog.GetDlgItem(IDOK);
    CWnd* cancel = dialog.GetDlgItem(IDCANCEL);
    CWnd* room[4] = {};
    TabOrderList list(room);
    for (CWnd* c : {tap, play, ok, cancel})
        list.Add(c);

    EXPECT_EQ(list.Next(tap), play);
    EXPECT_EQ(list.Previous(tap), cancel);
    play->EnableWindow(FALSE);
    ok->ShowWindow(SW_HIDE);
    EXPECT_EQ(list.Next(tap), cancel);
    EXPECT_EQ(list.Next(cancel), tap);
    EXPECT_EQ(list.Previous(cancel), tap);
    cancel->EnableWindow(FALSE);
    EXPECT_EQ(list.Next(tap), nullptr); // no other one qualifies
    EXPECT_EQ(list.Next(dialog.GetDlgItem(IDC_TAP_TEMPO_TEXT)), nullptr); // not in the list
    dialog.DestroyWindow();
}

TEST_F(SmallDialogsTest, TimerTimesAreCheckedStopFirstThenAtLeastAMinuteAhead)
{
    struct Case {
        std::int64_t start;
        BOOL stop;
        std::int64_t end;
        UINT refused;
    };
    const std::int64_t now = 1000000;
    const Case cases[] = {
        {now + 59, FALSE, 0, IDS_TIMER_START_TOO_SOON},
        {now + 60, FALSE, 0, 0},
        {now - 1, FALSE, 0, IDS_TIMER_START_PASSED},
        {now - 100, TRUE, now - 100, IDS_TIMER_SAME_TIMES}, // before the start is tested
        {now + 600, TRUE, now + 599, IDS_TIMER_END_BEFORE_START},
        {now + 600, TRUE, now + 601, 0},
        {now + 600, FALSE, now, 0}, // without the stop flag the end time is not looked at
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckTimerRecordingTimes(c.start, c.stop, c.end, now), c.refused) << c.start - now;
}

TEST_F(SmallDialogsTest, TimerDatesReadAsLocalTimeAndMalformedOnesAreRefused)
{
    std::tm local{};
    local.tm_year = 127;
    local.tm_mon = 0;
    local.tm_mday = 2;
    local.tm_hour = 3;
    local.tm_min = 4;
    local.tm_sec = 5;
    local.tm_isdst = -1;
    std::int64_t t = 0;
    ASSERT_TRUE(ParseLocalDateTime("2027/1/2", "03:04:05", t));
    EXPECT_EQ(t, static_cast<std::int64_t>(std::mktime(&local)));
    for (auto [date, time] : {std::pair{"2027/04/31", "10:00:00"}, std::pair{"2027/13/01", "10:00:00"},
                              std::pair{"2027/01/01", "24:00:00"}, std::pair{"tomorrow", "10:00:00"},
                              std::pair{"2027/01/01", "10:00:00 pm"}})
        EXPECT_FALSE(ParseLocalDateTime(date, time, t)) << date << " " << time;
}

TEST_F(SmallDialogsTest, TheTimerDialogEnablesTheStopTimeWithItsBoxAndRefusesAPastStart)
{
    CTimerRecDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Create(IDD_TIMER_SETTINGS));
    EXPECT_FALSE(dialog.GetDlgItem(IDC_TIMER_STOP_DATE)->IsWindowEnabled());
    dialog.GetDlgItem(IDC_TIMER_STOP)->SendMessage(BM_CLICK);
    EXPECT_TRUE(dialog.m_bStop);
    EXPECT_TRUE(dialog.GetDlgItem(IDC_TIMER_STOP_TIME)->IsWindowEnabled());

    // Opened on the current time: start and stop are the same.
    dialog.SendMessage(WM_COMMAND, IDOK);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Start time is the same as end time.");

    const std::time_t later = std::time(nullptr) + 3600;
    std::tm local{};
    localtime_r(&later, &local);
    char date[32], time[32];
    std::strftime(date, sizeof date, "%Y/%m/%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    dialog.SetDlgItemText(IDC_TIMER_START_DATE, date);
    dialog.SetDlgItemText(IDC_TIMER_START_TIME, time);
    dialog.SetDlgItemText(IDC_TIMER_STOP_TIME, "99:00:00");
    dialog.SendMessage(WM_COMMAND, IDOK);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Please enter the date as YYYY/MM/DD and the time as HH:MM:SS.");

    dialog.GetDlgItem(IDC_TIMER_STOP)->SendMessage(BM_CLICK);
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(dialog.m_startTime, static_cast<std::int64_t>(later));
    EXPECT_FALSE(dialog.m_bStop);
    dialog.DestroyWindow();
}

struct EditReport {
    std::vector<std::pair<int, std::string>> calls;
};
EditReport* report = nullptr;

void RecordEditCall(CQVTNotifyEdit* edit, int code, DWORD cookie)
{
    std::string text;
    edit->GetWindowText(text);
    report->calls.emplace_back(code * 1000 + static_cast<int>(cookie), text);
}

class NotifyEditTest : public SmallDialogsTest {
protected:
    void SetUp() override
    {
        SmallDialogsTest::SetUp();
        report = &calls;
        ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
        other.Create(WS_CHILD | WS_VISIBLE, RECT{0, 60, 100, 80}, &owner, 2);
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        report = nullptr;
        SmallDialogsTest::TearDown();
    }
    HWND Open(const RECT* rect = nullptr)
    {
        auto* edit = new CQVTNotifyEdit;
        EXPECT_TRUE(edit->Create(10, 10, "name", 8, &owner, 7, &RecordEditCall, 42, nullptr, 0, rect, FALSE));
        return edit->m_hWnd;
    }
    EditReport calls;
    CWnd owner;
    CEdit other;
};

TEST_F(NotifyEditTest, EnterReportsTheTextOnceAndClosesTheEdit)
{
    const HWND edit = Open();
    EXPECT_EQ(::GetFocus(), edit);
    ::SetWindowText(edit, "typed");
    ::SendMessage(edit, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(::IsWindow(edit));
    EXPECT_EQ(calls.calls, (std::vector<std::pair<int, std::string>>{{1042, "typed"}}));
}

TEST_F(NotifyEditTest, EscapeOrLosingTheFocusReportsCodeZeroOnce)
{
    const HWND first = Open();
    ::SendMessage(first, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(::IsWindow(first));
    const HWND second = Open();
    other.SetFocus();
    EXPECT_FALSE(::IsWindow(second));
    ASSERT_EQ(calls.calls.size(), 2u);
    EXPECT_EQ(calls.calls[0].first, 42);
    EXPECT_EQ(calls.calls[1].first, 42);
}

TEST_F(NotifyEditTest, WithoutARectangleTheEditFitsTheWiderOfTextAndLimit)
{
    const HWND edit = Open();
    RECT r{};
    ::GetWindowRect(edit, &r);
    CClientDC dc(&owner);
    dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))));
    const CSize blanks = dc.GetTextExtent(std::string(8, ' '));
    const CSize text = dc.GetTextExtent(std::string("name"));
    EXPECT_EQ(r.right - r.left, std::max(blanks.cx, text.cx) + 8);
    EXPECT_EQ(r.bottom - r.top, std::max(blanks.cy, text.cy) + 4);
    EXPECT_EQ(::SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 8);
    ::SendMessage(edit, WM_KEYDOWN, VK_ESCAPE, 0);
}

TEST_F(SmallDialogsTest, TheSkinBitmapLoadsAResourceAndTellsItsSize)
{
    CQVTBitmap bitmap;
    EXPECT_FALSE(bitmap.LoadResource(4711));
    ASSERT_TRUE(bitmap.LoadResource(IDB_ABOUT));
    EXPECT_GT(GetBitmapWidth(bitmap), 0);
    EXPECT_GT(GetBitmapHeight(bitmap), 0);
    BITMAP info{};
    bitmap.GetBitmap(&info);
    EXPECT_EQ(GetBitmapWidth(bitmap), info.bmWidth);
}

} // namespace

#include "shellui/TimerRecDialog.h"

#include "shellui/OptionsMessages.h"

#include "resource_options.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

void ShowLocal(CWnd& dialog, int dateId, int timeId, std::int64_t when)
{
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d", &local);
    dialog.SetDlgItemText(dateId, text);
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    dialog.SetDlgItemText(timeId, text);
}

BOOL ReadLocal(const CWnd& dialog, int dateId, int timeId, std::int64_t& result)
{
    std::string date, time;
    dialog.GetDlgItemText(dateId, date);
    dialog.GetDlgItemText(timeId, time);
    return ParseLocalDateTime(date.c_str(), time.c_str(), result);
}

} // namespace

BOOL ParseLocalDateTime(const char* date, const char* time, std::int64_t& result)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char rest = 0;
    if (std::sscanf(date, "%d/%d/%d%c", &year, &month, &day, &rest) != 3 ||
        std::sscanf(time, "%d:%d:%d%c", &hour, &minute, &second, &rest) != 3)
        return FALSE;
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return FALSE;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // A day the month does not have (31 April) is not taken as the next one.
    if (t == static_cast<std::time_t>(-1) || local.tm_mday != day)
        return FALSE;
    result = static_cast<std::int64_t>(t);
    return TRUE;
}

UINT CheckTimerRecordingTimes(std::int64_t start, BOOL stop, std::int64_t end, std::int64_t now)
{
    if (stop && end == start)
        return IDS_TIMER_SAME_TIMES;
    if (stop && end < start)
        return IDS_TIMER_END_BEFORE_START;
    if (start < now)
        return IDS_TIMER_START_PASSED;
    if (start - now < 60)
        return IDS_TIMER_START_TOO_SOON;
    return 0;
}

BEGIN_MESSAGE_MAP(CTimerRecDialog, CDialog)
ON_BN_CLICKED(IDOK, &CTimerRecDialog::OnStart)
ON_BN_CLICKED(IDC_TIMER_STOP, &CTimerRecDialog::OnStopTime)
END_MESSAGE_MAP()

CTimerRecDialog::CTimerRecDialog(CWnd* pParent)
    : CDialog(IDD_TIMER_SETTINGS, pParent), constructed_(static_cast<std::int64_t>(std::time(nullptr)))
{
}

BOOL CTimerRecDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CheckDlgButton(IDC_TIMER_STOP, BST_UNCHECKED);
    m_bStop = FALSE;
    GetDlgItem(IDC_TIMER_STOP_DATE)->EnableWindow(FALSE);
    GetDlgItem(IDC_TIMER_STOP_TIME)->EnableWindow(FALSE);
    ShowLocal(*this, IDC_TIMER_START_DATE, IDC_TIMER_START_TIME, constructed_);
    ShowLocal(*this, IDC_TIMER_STOP_DATE, IDC_TIMER_STOP_TIME, constructed_);
    return TRUE;
}

void CTimerRecDialog::OnStopTime()
{
    m_bStop = IsDlgButtonChecked(IDC_TIMER_STOP) == BST_CHECKED;
    GetDlgItem(IDC_TIMER_STOP_DATE)->EnableWindow(m_bStop);
    GetDlgItem(IDC_TIMER_STOP_TIME)->EnableWindow(m_bStop);
}

void CTimerRecDialog::OnStart()
{
    std::int64_t start = 0, end = 0;
    if (!ReadLocal(*this, IDC_TIMER_START_DATE, IDC_TIMER_START_TIME, start) ||
        (m_bStop && !ReadLocal(*this, IDC_TIMER_STOP_DATE, IDC_TIMER_STOP_TIME, end))) {
        OptionsMessage(IDS_TIMER_BAD_DATE_TIME, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (const UINT refused = CheckTimerRecordingTimes(start, m_bStop, end, std::time(nullptr))) {
        OptionsMessage(refused, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_startTime = start;
    m_endTime = end;
    EndDialog(IDOK);
}

#include "shellui/TimerRecWait.h"

#include "document/PeakFormat.h"
#include "resource_timer_recording.h"

#include <cmath>
#include <ctime>

namespace {

constexpr UINT_PTR kClockTimer = 100;
constexpr UINT kClockPeriod = 50; // ms
constexpr char kShownPattern[] = "%Y/%m/%d %H:%M:%S";
constexpr std::int64_t kReservedBytes = 10240;

} // namespace

std::string FormatLocalTime(std::int64_t when, const char* pattern)
{
    if (!pattern)
        return {};
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[128] = {};
    std::strftime(text, sizeof text, pattern, &local);
    return text;
}

double TimerRecordingLongestSeconds(std::uint32_t rate, int frameBytes, std::uint32_t dsdRate)
{
    if (rate == 0 || frameBytes <= 0)
        return 0;
    double longest = 594000.0 / ((rate / 44100.0) * frameBytes * 0.25);
    if (dsdRate != 0)
        longest /= dsdRate * 16 / rate + 1;
    return longest;
}

std::int64_t TimerRecordingRoom(double freeBytes, int channels, int frameBytes, std::uint32_t rate,
                                std::uint32_t dsdRate)
{
    if (frameBytes <= 0 || !(freeBytes > 0))
        return 0;
    std::int64_t half = static_cast<std::int64_t>(std::floor(freeBytes)) / 2;
    if (dsdRate != 0 && rate != 0)
        half /= dsdRate * 16 / rate + 1;
    return FramesFittingWithPeakData(half / frameBytes, channels, 16) * frameBytes - kReservedBytes;
}

BEGIN_MESSAGE_MAP(CTimerRecWait, CDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CTimerRecWait::CTimerRecWait(CWnd* parent) : CDialog(IDD_TIMER_REC_WAIT, parent) {}

std::int64_t CTimerRecWait::Now() const
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

BOOL CTimerRecWait::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TIMER_WAIT_START, FormatLocalTime(startTime, kShownPattern).c_str());
    if (stop)
        SetDlgItemText(IDC_TIMER_WAIT_STOP, FormatLocalTime(endTime, kShownPattern).c_str());
    else if (CWnd* w = GetDlgItem(IDC_TIMER_WAIT_STOP))
        w->EnableWindow(FALSE);
    SetTimer(kClockTimer, kClockPeriod, nullptr);
    return TRUE;
}

void CTimerRecWait::OnTimer(UINT_PTR id)
{
    CDialog::OnTimer(id);
    if (id == kClockTimer && Now() >= startTime)
        OnOK();
}

void CTimerRecWait::OnOK()
{
    KillTimer(kClockTimer);
    CDialog::OnOK();
}

void CTimerRecWait::OnCancel()
{
    KillTimer(kClockTimer);
    CDialog::OnCancel();
}

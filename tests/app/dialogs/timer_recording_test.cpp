// Timer recording's wait dialog by its clock, the local time texts and the
// limits of a recording of a set length.
#include "ScriptedDialog.h"
#include "resource_timer_recording.h"
#include "shellui/TimerRecWait.h"

#include <ctime>

namespace {

class ClockedWait : public CTimerRecWait {
public:
    using CTimerRecWait::CTimerRecWait;
    std::int64_t clock = 0;

protected:
    std::int64_t Now() const override { return clock; }
};

TEST(TimerRecWait, ShowsTheTimesAndEndsWithOkOnceTheClockReachesTheStart)
{
    ClockedWait wait(nullptr);
    wait.startTime = 1000000;
    wait.clock = wait.startTime - 5;
    const INT_PTR result = RunScripted(wait, [&](CDialog& d) {
        EXPECT_EQ(DialogText(d, IDC_TIMER_WAIT_START), FormatLocalTime(wait.startTime, "%Y/%m/%d %H:%M:%S"));
        EXPECT_FALSE(d.GetDlgItem(IDC_TIMER_WAIT_STOP)->IsWindowEnabled()) << "no stop time";
        EXPECT_FALSE(winui::PumpUntil([&] { return !d.IsWindowVisible(); }, 300)) << "it waits";
        wait.clock = wait.startTime;
        EXPECT_TRUE(winui::PumpUntil([&] { return !::IsWindow(d.m_hWnd) || !d.IsWindowVisible(); }, 2000));
    });
    EXPECT_EQ(result, IDOK);

    ClockedWait cancelled(nullptr);
    cancelled.startTime = 1000000;
    cancelled.stop = TRUE;
    cancelled.endTime = 1003600;
    EXPECT_EQ(RunScripted(cancelled,
                          [&](CDialog& d) {
                              EXPECT_EQ(DialogText(d, IDC_TIMER_WAIT_STOP),
                                        FormatLocalTime(1003600, "%Y/%m/%d %H:%M:%S"));
                          }),
              IDCANCEL);
}

TEST(TimerRecording, LocalTimeTextsAndTheLimitsOfAFormat)
{
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 17;
    local.tm_hour = 21;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    const std::int64_t when = static_cast<std::int64_t>(std::mktime(&local));
    EXPECT_EQ(FormatLocalTime(when, "%Y/%m/%d %H:%M:%S"), "2026/12/17 21:05:09");
    EXPECT_EQ(FormatLocalTime(when, nullptr), "");

    EXPECT_DOUBLE_EQ(TimerRecordingLongestSeconds(44100, 4, 0), 594000.0);
    EXPECT_DOUBLE_EQ(TimerRecordingLongestSeconds(96000, 6, 0), 594000.0 / (96000 / 44100.0 * 6 * 0.25));
    // A DSD document: its DSD rate value is the rate / 16; 2.8 MHz beside 44.1 kHz divides by 65.
    EXPECT_DOUBLE_EQ(TimerRecordingLongestSeconds(44100, 4, 2822400 / 16), 594000.0 / 65);

    // Half the free space, less the peak data and the reserve.
    const std::int64_t room = TimerRecordingRoom(1e9, 2, 4, 44100, 0);
    EXPECT_LT(room, 500000000);
    EXPECT_GT(room, 490000000);
    EXPECT_LE(TimerRecordingRoom(0, 2, 4, 44100, 0), 0);
}

} // namespace

// "Timer Settings": when a timer recording starts and, optionally, when it
// stops. The layer has no date-time picker: each date and each time is an
// edit ("YYYY/MM/DD", "HH:MM:SS").
#pragma once

#include "shellui/DialogBases.h"

#include <cstdint>

class CTimerRecDialog : public CDialog {
public:
    explicit CTimerRecDialog(CWnd* pParent);

    BOOL OnInitDialog() override;

    // After IDOK: local calendar times in seconds.
    std::int64_t m_startTime = 0;
    std::int64_t m_endTime = 0;
    BOOL m_bStop = FALSE;

protected:
    afx_msg void OnStart();
    afx_msg void OnStopTime();
    DECLARE_MESSAGE_MAP()

private:
    std::int64_t constructed_;
};

// 0 when the times may be used, else the id of the message that says why
// not; the stop time is tested first.
UINT CheckTimerRecordingTimes(std::int64_t start, BOOL stop, std::int64_t end, std::int64_t now);

// The local time of a date "YYYY/MM/DD" and a time "HH:MM:SS" (daylight
// saving as the system decides); FALSE when either does not read.
BOOL ParseLocalDateTime(const char* date, const char* time, std::int64_t& result);

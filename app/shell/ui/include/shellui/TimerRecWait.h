// Timer recording: the wait until its start time, the local time texts it
// shows, and the limits a recording of a set length must keep.
#pragma once

#include "winui/afxwin.h"

#include <cstdint>
#include <string>

// The calendar time as local time in the C library's pattern (at most 127
// characters); empty without a pattern.
std::string FormatLocalTime(std::int64_t when, const char* pattern);

// The longest recording in seconds for the rate, frame bytes and DSD rate value (0 for PCM).
double TimerRecordingLongestSeconds(std::uint32_t rate, int frameBytes, std::uint32_t dsdRate);

// The bytes of audio the free bytes leave room for: half of them, the peak
// data beside the frames and a reserve taken off.
std::int64_t TimerRecordingRoom(double freeBytes, int channels, int frameBytes, std::uint32_t rate,
                                std::uint32_t dsdRate);

class CTimerRecWait : public CDialog {
public:
    explicit CTimerRecWait(CWnd* parent);

    // Set before DoModal: IDOK once the clock reached the start, IDCANCEL when cancelled.
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    BOOL stop = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()
    // The calendar time in seconds.
    virtual std::int64_t Now() const;
};

// One DSD-to-PCM preview conversion: the converter's worker threads report
// through two manual-reset events. The wait is bounded, since it runs under
// the recording lock that the UI threads wait for too.
#pragma once

#include "win32/files.h"
#include "win32/sync.h"

namespace dsdpreview {

inline constexpr DWORD kWaitLimitMs = 5000;

// start(events) starts the conversion and returns the frames it will
// deliver. The result is those frames once both events are set, or -1 when
// they were not set in time. A converter that was given up on may still set
// its events later, so they are left open then: closed, their handle values
// could name new objects by the time it does.
template <class Start>
int Run(Start&& start, DWORD limitMs = kWaitLimitMs)
{
    HANDLE events[2] = {CreateEventA(nullptr, TRUE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    if (!events[0] || !events[1]) {
        for (HANDLE event : events)
            if (event)
                CloseHandle(event);
        return -1;
    }
    const int frames = start(events);
    if (WaitForMultipleObjects(2, events, TRUE, limitMs) != WAIT_OBJECT_0)
        return -1;
    CloseHandle(events[0]);
    CloseHandle(events[1]);
    return frames;
}

} // namespace dsdpreview

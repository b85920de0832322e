// The repeat of a held button: one step at the press, a pause, then steady
// steps, all on one timer of the control's window.
#pragma once

#include "winui/WinUser.h"

namespace winui::detail {

class HeldRepeat {
public:
    HeldRepeat(UINT_PTR timer, UINT steadyDelay) : timer_(timer), steadyDelay_(steadyDelay) {}

    bool IsTimer(WPARAM id) const { return id == timer_; }
    // After the press's own step: the pause before repeating.
    void Start(HWND window) { ::SetTimer(window, timer_, kPause, nullptr); }
    // On each timer: from the first one on, the steady beat.
    void Tick(HWND window)
    {
        if (!steady_) {
            steady_ = true;
            ::SetTimer(window, timer_, steadyDelay_, nullptr);
        }
    }
    void Stop(HWND window)
    {
        steady_ = false;
        ::KillTimer(window, timer_);
    }

private:
    static constexpr UINT kPause = 300;
    UINT_PTR timer_;
    UINT steadyDelay_;
    bool steady_ = false;
};

} // namespace winui::detail

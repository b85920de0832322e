// A repeating timer on the user-interface thread: a window timer of one
// hidden window the VST 3 host keeps for all of them. Nothing fires while
// the thread does not pump its messages.
#pragma once

#include "winui/WinTypes.h"

#include <functional>

// The hidden window the VST 3 host keeps for its timers and for menus that
// have no other owner.
HWND Vst3HostWindow();

class Vst3UiTimer {
public:
    Vst3UiTimer() = default;
    ~Vst3UiTimer() { Stop(); }
    Vst3UiTimer(const Vst3UiTimer&) = delete;
    Vst3UiTimer& operator=(const Vst3UiTimer&) = delete;

    // False when no timer could be made (not on the UI thread, no session).
    bool Start(unsigned milliseconds, std::function<void()> tick);
    void Stop();
    bool running() const { return id_ != 0; }

private:
    unsigned long id_ = 0;
    std::function<void()> tick_;
    friend struct Vst3UiTimerDispatch;
};

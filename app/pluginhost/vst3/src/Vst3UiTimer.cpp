// Window timers of one hidden window, each id routed to its timer object.
#include "vst3host/Vst3UiTimer.h"

#include "winui/WinUser.h"

#include <map>

struct Vst3UiTimerDispatch {
    static std::map<UINT_PTR, Vst3UiTimer*>& Timers()
    {
        static std::map<UINT_PTR, Vst3UiTimer*> timers;
        return timers;
    }

    static void Tick(HWND, UINT, UINT_PTR id, DWORD)
    {
        auto found = Timers().find(id);
        if (found != Timers().end() && found->second->tick_) {
            // The tick may stop or restart its own timer.
            auto tick = found->second->tick_;
            tick();
        }
    }
};

HWND Vst3HostWindow()
{
    static HWND window = nullptr;
    if (!window || !IsWindow(window))
        window = CreateWindowEx(0, "STATIC", "Vst3Timers", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return window;
}

namespace {

HWND TimerWindow()
{
    return Vst3HostWindow();
}

UINT_PTR NextId()
{
    static UINT_PTR next = 0x3300;
    return ++next;
}

} // namespace

bool Vst3UiTimer::Start(unsigned milliseconds, std::function<void()> tick)
{
    Stop();
    HWND window = TimerWindow();
    if (!window)
        return false;
    const UINT_PTR id = NextId();
    if (SetTimer(window, id, milliseconds, &Vst3UiTimerDispatch::Tick) == 0)
        return false;
    id_ = id;
    tick_ = std::move(tick);
    Vst3UiTimerDispatch::Timers()[id] = this;
    return true;
}

void Vst3UiTimer::Stop()
{
    if (id_ == 0)
        return;
    KillTimer(TimerWindow(), id_);
    Vst3UiTimerDispatch::Timers().erase(id_);
    id_ = 0;
    tick_ = nullptr;
}

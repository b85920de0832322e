// Window timers: each (window, id) pair is one JUCE timer whose tick becomes
// WM_TIMER, or a call of the timer procedure, on the user-interface thread.
#include "Messages.h"
#include "Timers.h"

#include <map>

namespace winui::detail {
namespace {

class WindowTimer : public juce::Timer {
public:
    WindowTimer(HWND hwnd, UINT_PTR id, TIMERPROC proc) : hwnd_(hwnd), id_(id), proc_(proc) {}
    void SetProc(TIMERPROC proc) { proc_ = proc; }

    void timerCallback() override
    {
        if (proc_ != nullptr)
            proc_(hwnd_, WM_TIMER, id_, juce::Time::getMillisecondCounter());
        else
            ::SendMessage(hwnd_, WM_TIMER, id_, 0);
    }

private:
    HWND hwnd_;
    UINT_PTR id_;
    TIMERPROC proc_;
};

using TimerKey = std::pair<HWND, UINT_PTR>;

std::map<TimerKey, std::unique_ptr<WindowTimer>>& Timers()
{
    static std::map<TimerKey, std::unique_ptr<WindowTimer>> timers;
    return timers;
}

// The shortest period the system grants.
constexpr UINT kMinimumPeriod = 10;

} // namespace

void KillAllTimers(HWND hwnd)
{
    auto& timers = Timers();
    for (auto it = timers.lower_bound({hwnd, 0}); it != timers.end() && it->first.first == hwnd;)
        it = timers.erase(it);
}

} // namespace winui::detail

using namespace winui::detail;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc)
{
    if (!IsUiThread() || !IsWindow(hWnd) || nIDEvent == 0)
        return 0;
    auto& slot = Timers()[{hWnd, nIDEvent}];
    if (!slot)
        slot = std::make_unique<WindowTimer>(hWnd, nIDEvent, lpTimerFunc);
    slot->SetProc(lpTimerFunc);
    slot->startTimer(static_cast<int>(std::max(uElapse, kMinimumPeriod)));
    return nIDEvent;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent)
{
    if (!IsUiThread())
        return FALSE;
    return Timers().erase({hWnd, uIDEvent}) > 0 ? TRUE : FALSE;
}

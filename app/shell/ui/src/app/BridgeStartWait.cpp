#include "BridgeStartWait.h"

#include "shellui/MainFrame.h"
#include "winui/Session.h"

#include <vector>

namespace {

// Shorter starts pass unseen, without any window changing state.
constexpr int kQuietMs = 200;

// Disabled for the wait: the main window and the window the load came from
// (a dialog's own input would run its handlers inside the load).
std::vector<HWND> disabled;
bool waiting = false;

void Disable(HWND window)
{
    if (window && ::IsWindowEnabled(window)) {
        ::EnableWindow(window, FALSE);
        disabled.push_back(window);
    }
}

} // namespace

void WhileBridgeStarts(bool over, int waitedMs)
{
    if (over) {
        for (HWND window : disabled)
            if (::IsWindow(window))
                ::EnableWindow(window, TRUE);
        disabled.clear();
        waiting = false;
        return;
    }
    if (waitedMs < kQuietMs)
        return;
    // Windows a scan has disabled already stay its to enable.
    if (!waiting) {
        waiting = true;
        CQVTMDIFrame* frame = GetMainFrame();
        Disable(frame ? frame->m_hWnd : nullptr);
        Disable(::GetActiveWindow());
    }
    winui::PumpPendingMessages();
}

#include "BridgeStartWait.h"

#include "shellui/MainFrame.h"
#include "winui/Session.h"

namespace {

// Shorter starts pass unseen, without the main window changing state.
constexpr int kQuietMs = 200;

bool disabledFrame = false;

} // namespace

void WhileBridgeStarts(bool over, int waitedMs)
{
    CQVTMDIFrame* frame = GetMainFrame();
    if (over) {
        if (disabledFrame && frame && frame->m_hWnd)
            frame->EnableWindow(TRUE);
        disabledFrame = false;
        return;
    }
    if (waitedMs < kQuietMs)
        return;
    // A scan has disabled it already and enables it at its end.
    if (!disabledFrame && frame && frame->m_hWnd && frame->IsWindowEnabled()) {
        frame->EnableWindow(FALSE);
        disabledFrame = true;
    }
    winui::PumpPendingMessages();
}

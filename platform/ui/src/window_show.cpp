// Showing, hiding, maximising and enabling windows.
#include "Geometry.h"
#include "Input.h"
#include "MenuBarHost.h"
#include "Messages.h"
#include "Painting.h"
#include "Session.h"
#include "WindowOps.h"
#include "WindowView.h"

#include "winui/FrameWnd.h"

namespace winui::detail {
namespace {

void SetVisibleBit(WindowRecord& w, bool visible)
{
    if (visible) {
        w.style |= WS_VISIBLE;
        NotePaintsMayBeDue();
    } else {
        w.style &= ~WS_VISIBLE;
    }
    if (w.view)
        w.view->setVisible(visible);
    if (!w.IsChild()) {
        SyncDesktopPresence(w);
        if (!visible)
            ReleasePressOfGoneWindowSoon();
    }
}

// Headless windows maximise onto the layer's screen; on a display the window
// manager does it.
void Maximise(WindowRecord& w)
{
    if (w.showState == SW_SHOWMAXIMIZED)
        return;
    w.restoreRect = w.rect;
    w.showState = SW_SHOWMAXIMIZED;
    w.style |= WS_MAXIMIZE;
    w.style &= ~WS_MINIMIZE;
    if (w.IsChild()) {
        RecordPtr parent = FindWindowRecord(w.parent);
        MoveWindowTo(w, parent ? ClientRectOf(*parent) : w.rect, true);
    } else {
        MoveWindowTo(w, RECT{0, 0, GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)}, true);
        if (auto* peer = w.view ? w.view->getPeer() : nullptr)
            peer->setFullScreen(true);
    }
}

void Minimise(WindowRecord& w)
{
    if (w.showState != SW_SHOWMINIMIZED && w.showState != SW_SHOWMAXIMIZED)
        w.restoreRect = w.rect;
    w.showState = SW_SHOWMINIMIZED;
    w.style |= WS_MINIMIZE;
    if (auto* peer = w.view ? w.view->getPeer() : nullptr)
        peer->setMinimised(true);
}

void Restore(WindowRecord& w)
{
    const int previous = w.showState;
    w.showState = SW_SHOWNORMAL;
    w.style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
    if (auto* peer = w.view ? w.view->getPeer() : nullptr) {
        peer->setMinimised(false);
        peer->setFullScreen(false);
    }
    if (previous == SW_SHOWMAXIMIZED || previous == SW_SHOWMINIMIZED)
        MoveWindowTo(w, w.restoreRect, true);
}

} // namespace
} // namespace winui::detail

using namespace winui::detail;

BOOL ShowWindow(HWND hWnd, int nCmdShow)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (nCmdShow == SW_HIDE) {
        if (wasVisible) {
            Deliver(w, WM_SHOWWINDOW, FALSE, 0);
            SetVisibleBit(*w, false);
        }
        return wasVisible;
    }
    switch (nCmdShow) {
    case SW_SHOWMAXIMIZED:
        Maximise(*w);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        Minimise(*w);
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
        Restore(*w);
        break;
    default:
        if (w->showState == SW_HIDE)
            w->showState = SW_SHOWNORMAL;
        break;
    }
    if (w->exStyle & WS_EX_MDICHILD)
        RefreshChildButtonsOfClient(w->parent);
    if (!wasVisible) {
        Deliver(w, WM_SHOWWINDOW, TRUE, 0);
        ::InvalidateRect(hWnd, nullptr, TRUE); // before the desktop may paint it
        SetVisibleBit(*w, true);
    }
    const bool activates = nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE &&
                           nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_MINIMIZE;
    if (activates && !w->IsChild()) {
        if (!wasVisible && GetActiveWindow() == hWnd)
            ShowActiveOnDesktop(hWnd); // activated while hidden: a dialog focusing its first control
        else
            SetActiveWindow(hWnd);
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd)
{
    for (RecordPtr w = FindWindowRecord(hWnd); w; w = FindWindowRecord(w->parent)) {
        if (!(w->style & WS_VISIBLE))
            return FALSE;
        if (!w->IsChild())
            return TRUE;
    }
    return FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w)
        return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (wasDisabled == !bEnable)
        return wasDisabled;
    if (bEnable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    ApplyEnabledState(*w);
    // Only the window itself loses the focus: a control inside keeps it, so
    // that a dialog disabled for a modal loop saves it on its deactivation
    // and gives it back when the loop ends.
    if (!bEnable && GetFocus() == hWnd)
        SetFocus(nullptr);
    Deliver(w, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    ::InvalidateRect(hWnd, nullptr, TRUE);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    return w && w->showState == SW_SHOWMINIMIZED ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    return w && w->showState == SW_SHOWMAXIMIZED ? TRUE : FALSE;
}

// Destroying windows: owned windows first, WM_DESTROY to the window before its
// children, WM_NCDESTROY last; the object is detached and told afterwards.
#include "Input.h"
#include "MenuBarHost.h"
#include "MessageLoop.h"
#include "Messages.h"
#include "Timers.h"
#include "WindowOps.h"
#include "WindowView.h"

namespace winui::detail {
namespace {

void UnlinkFromParent(WindowRecord& w)
{
    if (RecordPtr parent = FindWindowRecord(w.parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), w.hwnd), siblings.end());
    }
}

// Components may be inside one of their own callbacks (a button whose click
// closed its dialog), so they go once the current message is done.
void ReleaseComponents(RecordPtr w)
{
    if (w->view) {
        w->view->setVisible(false);
        if (auto* parent = w->view->getParentComponent())
            parent->removeChildComponent(w->view.get());
        if (w->view->isOnDesktop())
            w->view->removeFromDesktop();
    }
    if (!PostToUiThread([w]() mutable { w.reset(); }))
        w.reset();
}

} // namespace
} // namespace winui::detail

using namespace winui::detail;

BOOL DestroyWindow(HWND hWnd)
{
    RecordPtr w = FindWindowRecord(hWnd);
    if (!w || !IsUiThread())
        return FALSE;
    if (w->destroying)
        return TRUE;
    CallCbtHooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hWnd), 0);
    CancelModalLoopsHandling(hWnd);

    for (HWND other : AllWindows())
        if (RecordPtr owned = FindWindowRecord(other); owned && owned->owner == hWnd && !owned->IsChild())
            ::DestroyWindow(other);

    if (w->style & WS_VISIBLE) {
        w->style &= ~WS_VISIBLE;
        if (w->view)
            w->view->setVisible(false);
        if (!w->IsChild())
            ReleasePressOfGoneWindowSoon();
    }
    ForgetWindowState(hWnd);
    w->destroying = true;
    Deliver(w, WM_DESTROY, 0, 0);

    const std::vector<HWND> children = w->children;
    for (HWND child : children)
        ::DestroyWindow(child);

    KillAllTimers(hWnd);
    // A top-level window's menu goes with it.
    if (!w->IsChild() && w->menu) {
        DestroyMenu(std::exchange(w->menu, nullptr));
        w->menuBar.reset();
    }
    Deliver(w, WM_NCDESTROY, 0, 0);
    UnlinkFromParent(*w);
    RemoveWindowRecord(hWnd);

    CWnd* object = w->wnd;
    w->wnd = nullptr;
    if (w->wrapper)
        w->wrapper->m_hWnd = nullptr;
    if (object != nullptr) {
        object->m_hWnd = nullptr;
        if (object != w->wrapper.get())
            object->PostNcDestroy();
    }
    ReleaseComponents(std::move(w));
    return TRUE;
}

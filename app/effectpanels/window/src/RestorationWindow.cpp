#include "effectpanels/RestorationWindow.h"

#include "resource_effectpanels.h"
#include "shell/IdleTaskList.h"
#include "shellui/AppObject.h"
#include "shellui/FrameDialogs.h"

namespace {

CQVTKavlenNRWindow* Window = nullptr;

IdleTaskList* Idle()
{
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetIdleTaskList() : nullptr;
}

void IdleTask()
{
    if (Window && Window->m_hWnd)
        Window->Panel().UpdateSwitches();
}

bool PreviewQuery()
{
    return IsRestorationChainPreviewing();
}

} // namespace

BOOL CQVTKavlenNRWindow::CreateFor(CWnd* owner)
{
    CString caption;
    caption.LoadString(IDS_RESTORATION_CAPTION);
    const LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW),
                                                   ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CreateEx(WS_EX_TOOLWINDOW, windowClass, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                  CRect(0, 0, panel_.PanelSize().cx, panel_.PanelSize().cy), owner, 0))
        return FALSE;
    // The frame fits the panel: its client plus the borders and caption.
    CRect outer, inner;
    GetWindowRect(&outer);
    GetClientRect(&inner);
    SetWindowPos(nullptr, 0, 0, panel_.PanelSize().cx + outer.Width() - inner.Width(),
                 panel_.PanelSize().cy + outer.Height() - inner.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CQVTKavlenNRWindow::Hide()
{
    panel_.PrepareToHide();
    ShowWindow(SW_HIDE);
}

LRESULT CQVTKavlenNRWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        if (CWnd::WindowProc(message, wParam, lParam) == -1 || !panel_.CreatePanel(this))
            return -1;
        if (IdleTaskList* idle = Idle())
            idle->AddFunction(&IdleTask);
        return 0;
    }
    case WM_CLOSE:
        Hide();
        return 0;
    case WM_DESTROY:
        panel_.StopPreview();
        if (IdleTaskList* idle = Idle())
            idle->RemoveFunction(&IdleTask);
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CQVTKavlenNRWindow::PostNcDestroy()
{
    if (Window == this)
        Window = nullptr;
    delete this;
}

CQVTKavlenNRWindow* ShowRestorationWindow(CWnd* owner)
{
    if (!Window) {
        auto* window = new CQVTKavlenNRWindow;
        if (!window->CreateFor(owner)) {
            // Nothing is kept of a window that did not open.
            delete window;
            return nullptr;
        }
        Window = window;
    }
    Window->CenterWindow(owner);
    Window->ShowWindow(SW_SHOW);
    return Window;
}

CQVTKavlenNRWindow* TheRestorationWindow()
{
    return Window;
}

bool IsRestorationChainPreviewing()
{
    return Window && Window->m_hWnd && Window->Panel().Previewing();
}

void StopRestorationPreviewOf(RestorationEditor* editor)
{
    if (IsRestorationChainPreviewing() && editor == Window->Panel().PreviewEditor())
        Window->Panel().StopPreview();
}

void ResetRestorationSlots()
{
    if (Window && Window->m_hWnd)
        Window->Panel().ResetSlots();
}

void RegisterRestorationWindow()
{
    SetRestorationPreviewQuery(&PreviewQuery);
}

#include "shellui/SkinControlTip.h"

#include "shellui/AppObject.h"

BOOL SkinControlTip::Create(CWnd& control)
{
    control_ = &control;
    if (!tip_.Create(&control, 0))
        return FALSE;
    tip_.AddTool(&control, "");
    tip_.Activate(FALSE);
    return TRUE;
}

void SkinControlTip::Destroy()
{
    if (tip_.GetSafeHwnd())
        tip_.DestroyWindow();
    hover_ = false;
}

void SkinControlTip::SetText(LPCSTR text, BOOL activate)
{
    if (!IsCreated())
        return;
    tip_.UpdateTipText(text, control_);
    tip_.Activate(activate);
}

void SkinControlTip::SetText(UINT stringId, BOOL activate)
{
    CString text;
    text.LoadString(stringId);
    SetText(text, activate);
}

void SkinControlTip::Activate(BOOL activate)
{
    if (IsCreated())
        tip_.Activate(activate);
}

void SkinControlTip::Refresh()
{
    if (!IsCreated())
        return;
    CString text;
    tip_.GetText(text, control_);
    tip_.UpdateTipText(text, control_);
}

void SkinControlTip::Relay(CWnd& control, WPARAM wParam, LPARAM lParam)
{
    if (!IsCreated() || !ToolTipsWanted())
        return;
    MSG msg{};
    msg.hwnd = control.GetSafeHwnd();
    msg.message = WM_MOUSEMOVE;
    msg.wParam = wParam;
    msg.lParam = lParam;
    tip_.RelayEvent(&msg);
}

void SkinControlTip::OnMouseMove(CWnd& control, WPARAM wParam, LPARAM lParam)
{
    if (!IsCreated())
        return;
    Relay(control, wParam, lParam);
    if (!hover_) {
        hover_ = true;
        Refresh();
        tip_.Activate(TRUE);
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, control.GetSafeHwnd(), 0};
        ::TrackMouseEvent(&track);
    }
}

void SkinControlTip::Leave()
{
    hover_ = false;
    Pop();
}

void SkinControlTip::Pop()
{
    if (IsCreated())
        tip_.Pop();
}

BOOL ToolTipsWanted()
{
    CQVTMDIApp* app = GetQvtApp();
    return app && app->GetStartupSettings().ToolTipText != 0;
}

void DrawFocusFrame(CWnd& control, CDC& dc)
{
    CRect client;
    control.GetClientRect(&client);
    CPen pen(PS_SOLID, 1, RGB(0, 192, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(&client);
    dc.SelectObject(oldPen);
    if (oldBrush)
        ::SelectObject(dc.GetSafeHdc(), oldBrush->GetSafeHandle());
}

BOOL PointOnControl(const CWnd& control, CPoint clientPoint)
{
    CRect onScreen;
    control.GetWindowRect(&onScreen);
    control.ClientToScreen(&clientPoint);
    return onScreen.PtInRect(clientPoint);
}

// What every windowed skinned control shares: its own tooltip with one tool
// over the whole control, fed with the control's mouse moves, and the green
// keyboard-focus frame.
#pragma once

#include "winui/ToolTipCtrl.h"
#include "winui/afxwin.h"

// The window class every windowed skinned control is created with.
constexpr LPCSTR kSkinControlClass = "QVTBitmapControl";

// A control's own drawing, at once through a client context.
template <typename Control>
void DrawControlNow(Control& control)
{
    CClientDC dc(&control);
    control.Draw(dc);
}

// A control's WM_PAINT: its own drawing, nothing else.
template <typename Control>
LRESULT PaintControl(Control& control)
{
    CPaintDC dc(&control);
    control.Draw(dc);
    return 0;
}

class SkinControlTip {
public:
    // An inactive tip with an empty text, once the control's window exists.
    BOOL Create(CWnd& control);
    void Destroy();
    void SetText(LPCSTR text, BOOL activate);
    void SetText(UINT stringId, BOOL activate);
    void Activate(BOOL activate);
    // Passes the move to the tip when the user wants tips; the first move
    // after the pointer came in activates it and asks for WM_MOUSELEAVE.
    void OnMouseMove(CWnd& control, WPARAM wParam, LPARAM lParam);
    // Only passes the move on, when the user wants tips.
    void Relay(CWnd& control, WPARAM wParam, LPARAM lParam);
    // WM_MOUSELEAVE: the next move counts as coming in again.
    void Leave();
    void Pop();
    void Refresh();
    BOOL IsCreated() const { return tip_.GetSafeHwnd() != nullptr; }

private:
    CToolTipCtrl tip_;
    CWnd* control_ = nullptr;
    bool hover_ = false;
};

// Whether the "ToolTipText" setting asks for tips.
BOOL ToolTipsWanted();

// One-pixel RGB(0, 192, 0) frame round the control's client area.
void DrawFocusFrame(CWnd& control, CDC& dc);

// Whether a client point of the control lies on it, compared on the screen
// as the pointer is.
BOOL PointOnControl(const CWnd& control, CPoint clientPoint);

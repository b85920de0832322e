#include "shellui/BitmapSlider.h"

#include "shellui/AppObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string OneDecimal(int fixed)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", fixed / 65536.0);
    return text;
}

// The value as the popup shows it, in tenths; 0x80000000 when out of range.
int Tenths(int fixed)
{
    const double tenths = std::trunc(std::strtod(OneDecimal(fixed).c_str(), nullptr) * 10.0);
    return tenths >= INT_MIN && tenths <= INT_MAX ? static_cast<int>(tenths) : INT_MIN;
}

} // namespace

BOOL CQVTBitmapSlider2::Create(const RECT& rect, CWnd* parent, CQVTBitmap* background, CQVTBitmap* thumb,
                               int minimum, int maximum, CPoint start, CPoint end, UINT id, BOOL vertical,
                               const RECT& labelRect, BOOL logarithmic)
{
    labelRect_ = labelRect;
    if (!CQVTBitmapSlider::Create(rect, parent, background, thumb, minimum, maximum, start, end, id, vertical, FALSE,
                                  FALSE))
        return FALSE;
    logarithmic_ = logarithmic;
    if (logarithmic) {
        logSpan_ = std::log10(static_cast<double>(maximum)) - std::log10(static_cast<double>(minimum));
        pixelsPerDecade_ = (start.y - end.y) / logSpan_;
    }
    labelOnRelease_ = TRUE;
    tip_.Create(*this);
    // The popup lives beside the panel, so it may stand outside the slider.
    CWnd* grandparent = parent->GetParent() ? parent->GetParent() : parent;
    const int digits = static_cast<int>(std::max(OneDecimal(maximum).size(), OneDecimal(minimum).size()));
    entry_.Create(grandparent, this, "", CRect(0, 0, 0, 0), digits, minimum < 0);
    return TRUE;
}

void CQVTBitmapSlider2::SetPos(int value, int notify)
{
    position_ = std::clamp(value, minimum_, maximum_);
    InvalidateLabel();
    if (notify == 1)
        NotifyPosition();
    if (GetSafeHwnd())
        Invalidate();
}

void CQVTBitmapSlider2::InvalidateLabel()
{
    if (CWnd* parent = GetParent(); parent && !labelRect_.IsRectEmpty())
        parent->InvalidateRect(&labelRect_);
}

void CQVTBitmapSlider2::Press()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(UWM_SLIDER_PRESS, id_, 0);
    if (entry_.GetSafeHwnd() && entry_.IsWindowVisible())
        entry_.ShowWindow(SW_HIDE);
    dragging_ = 1;
}

// The tip shows while the pointer is over the slider: it holds the capture
// from the first move in until a move outside.
void CQVTBitmapSlider2::OnMove(WPARAM flags, CPoint point)
{
    if (dragging_) {
        PosFromPoint(point);
        NotifyPosition();
        InvalidateLabel();
        DrawNow();
        tip_.Activate(FALSE);
    }
    if (GetCapture() == this) {
        if (!dragging_ && !PointOnControl(*this, point)) {
            ReleaseCapture();
            tip_.Pop();
        }
    } else {
        SetCapture();
        tip_.Refresh();
        tip_.Activate(TRUE);
    }
    tip_.Relay(*this, flags, MAKELPARAM(point.x, point.y));
}

void CQVTBitmapSlider2::OpenValueEntry(CPoint point)
{
    if (!entry_.GetSafeHwnd())
        return;
    if (entry_.IsWindowVisible()) {
        entry_.ShowWindow(SW_HIDE);
        return;
    }
    CWnd* place = entry_.GetParent();
    ClientToScreen(&point);
    place->ScreenToClient(&point);
    entry_.SetRangeAndValue(Tenths(position_), Tenths(minimum_), Tenths(maximum_));
    CRect box;
    entry_.GetWindowRect(&box);
    const CQVTMDIApp* app = GetQvtApp();
    const int left = std::max(app && app->MenusRightAligned() ? point.x - box.Width() : point.x, 0);
    entry_.SetWindowPos(nullptr, left, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    entry_.ShowWindow(SW_SHOW);
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(UWM_SLIDER_PRESS, id_, 0);
        parent->SendMessage(UWM_SLIDER_POS, id_, position_);
    }
}

void CQVTBitmapSlider2::TakeEnteredValue()
{
    char text[51] = {};
    entry_.GetEdit().GetWindowText(text, sizeof text);
    SetPos(static_cast<int>(std::strtod(text, nullptr) / 10.0 * 65536.0), 1);
    entry_.ShowWindow(SW_HIDE);
}

LRESULT CQVTBitmapSlider2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN: Press(); return 0;
    case WM_MOUSEMOVE: OnMove(wParam, CPoint(lParam)); return 0;
    case WM_LBUTTONUP:
        if (dragging_) {
            dragging_ = 0;
            PosFromPoint(CPoint(lParam));
            Invalidate();
            NotifyPosition();
            if (labelOnRelease_)
                InvalidateLabel();
            if (ToolTipsWanted())
                tip_.Activate(TRUE);
        }
        return 0;
    case WM_RBUTTONDOWN: OpenValueEntry(CPoint(lParam)); return 0;
    case WM_RBUTTONDBLCLK: OpenValueEntry(CPoint(lParam)); break;
    case UWM_EDIT_ENTER: TakeEnteredValue(); return 0;
    case WM_DESTROY:
        if (entry_.GetSafeHwnd())
            entry_.DestroyWindow();
        tip_.Destroy();
        break;
    default: break;
    }
    return CQVTBitmapSlider::WindowProc(message, wParam, lParam);
}

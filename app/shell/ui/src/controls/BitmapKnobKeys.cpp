#include "shellui/BitmapKnob.h"

#include "winui/WinKeys.h"

#include <cstdlib>

namespace {

constexpr LPARAM kPreviousKeyDown = 0x40000000;

bool IsNavigationKey(WPARAM key)
{
    return key == VK_TAB || key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
}

} // namespace

void CQVTBitmapTumamiKB::SetToolTip(UINT stringId, BOOL activate)
{
    CString text;
    text.LoadString(stringId);
    tipText_ = static_cast<LPCSTR>(text);
    if (tipText_.empty()) {
        tooltipEnabled_ = FALSE;
        return;
    }
    tooltipEnabled_ = activate;
    tip_.SetText(tipText_.c_str(), activate);
}

void CQVTBitmapTumamiKB::SetNextControl(CWnd* control)
{
    next_ = control;
    if (auto* knob = dynamic_cast<CQVTBitmapTumamiKB*>(control))
        knob->previous_ = this;
}

// The panel's dialog navigation never sees Tab and the arrows.
BOOL CQVTBitmapTumamiKB::PreTranslateMessage(MSG* pMsg)
{
    const bool keyMessage = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_CHAR;
    if (!keyMessage || !IsNavigationKey(pMsg->wParam))
        return CQVTBitmapTumami::PreTranslateMessage(pMsg);
    SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
}

void CQVTBitmapTumamiKB::StepByKey(bool up, bool repeated)
{
    int step = fixedPoint_ ? static_cast<int>(keyStep_ * 0.1 * 65536) : keyStep_;
    if (repeated && !keyRepeat_) {
        keyRepeat_ = TRUE;
        repeatStart_ = position_;
    } else if (repeated) {
        const double travelled = std::abs(static_cast<double>(position_) - repeatStart_);
        if (fixedPoint_) {
            const double units = travelled / 65536.0;
            if (units > 5.0 * keyStep_)
                step += static_cast<int>(keyStep_ * 65536.0);
            if (units > 100.0 * keyStep_)
                step += static_cast<int>(keyStep_ * 10 * 65536.0);
            if (units > 1000.0 * keyStep_)
                step += static_cast<int>(keyStep_ * 100 * 65536.0);
        } else {
            if (travelled > 50.0 * keyStep_)
                step += keyStep_ * 10;
            if (travelled > 1000.0 * keyStep_)
                step += keyStep_ * 100;
        }
    }
    SetPos(up ? position_ + step : position_ - step, 1);
    if (tooltipEnabled_ && showValueTip_)
        ShowValueOnTip();
    Invalidate();
}

LRESULT CQVTBitmapTumamiKB::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        Notify(UWM_KNOB_PRESS, 0);
        SetCapture();
        AngleFromPoint(CPoint(lParam));
        SetFocus();
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() != this)
            return 0;
        ReleaseCapture();
        AngleFromPoint(CPoint(lParam));
        Invalidate();
        Notify(UWM_KNOB_POS, position_);
        InvalidateLabel();
        if (tooltipEnabled_ && showValueTip_ && ToolTipsWanted())
            ShowValueOnTip();
        else if (tooltipEnabled_)
            tip_.Activate(!showValueTip_ && ToolTipsWanted());
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_TAB) {
            CWnd* target = GetKeyState(VK_SHIFT) < 0 ? previous_ : next_;
            if (target)
                target->SetFocus();
        } else if (wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN || wParam == VK_LEFT) {
            StepByKey(wParam == VK_UP || wParam == VK_RIGHT, (lParam & kPreviousKeyDown) != 0);
        }
        break;
    case WM_KEYUP:
        keyRepeat_ = FALSE;
        if (wParam == VK_ESCAPE)
            if (CWnd* parent = GetParent())
                parent->SetFocus();
        break;
    case WM_SETFOCUS:
        if (tooltipEnabled_ && showValueTip_)
            ShowValueOnTip();
        focusFrame_ = TRUE;
        Invalidate();
        break;
    case WM_KILLFOCUS:
        if (tooltipEnabled_ && showValueTip_ && !tipText_.empty() && ToolTipsWanted())
            tip_.SetText(tipText_.c_str(), TRUE);
        focusFrame_ = FALSE;
        Invalidate();
        break;
    case WM_MBUTTONDOWN:
        SetFocus();
        return 0;
    default:
        break;
    }
    return CQVTBitmapTumami::WindowProc(message, wParam, lParam);
}

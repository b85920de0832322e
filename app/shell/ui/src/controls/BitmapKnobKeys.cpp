#include "shellui/BitmapKnob.h"

#include "winui/WinKeys.h"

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

// The panel's dialog navigation never sees Tab and the arrows.
BOOL CQVTBitmapTumamiKB::PreTranslateMessage(MSG* pMsg)
{
    return SendChainKey(*this, *pMsg) || CQVTBitmapTumami::PreTranslateMessage(pMsg);
}

void CQVTBitmapTumamiKB::StepByKey(bool up, bool repeated)
{
    const int step = steps_.Step(position_, repeated, fixedPoint_ != FALSE, keyStep_);
    SetPos(KeyRepeatSteps::Moved(position_, step, up), 1);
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
        if (wParam == VK_TAB)
            FocusAlongChain();
        else if (wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN || wParam == VK_LEFT)
            StepByKey(wParam == VK_UP || wParam == VK_RIGHT, (lParam & kKeyWasDown) != 0);
        break;
    case WM_KEYUP:
        steps_.Release();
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

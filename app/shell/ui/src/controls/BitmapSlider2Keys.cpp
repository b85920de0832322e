#include "shellui/BitmapSlider.h"

#include "winui/WinKeys.h"

// The panel's dialog navigation never sees Tab and the arrows.
BOOL CQVTBitmapSlider2KB::PreTranslateMessage(MSG* pMsg)
{
    return SendChainKey(*this, *pMsg) || CQVTBitmapSlider2::PreTranslateMessage(pMsg);
}

LRESULT CQVTBitmapSlider2KB::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        Press();
        PosFromPoint(CPoint(lParam));
        SetFocus();
        return 0;
    case WM_MBUTTONDOWN: SetFocus(); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = CQVTBitmapSlider2::WindowProc(message, wParam, lParam);
        SetFocusFrame(message == WM_SETFOCUS);
        Invalidate();
        return result;
    }
    case WM_KEYDOWN:
        if (wParam == VK_TAB) {
            FocusAlongChain();
        } else if (wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN || wParam == VK_LEFT) {
            const int step = steps_.Step(position_, (lParam & kKeyWasDown) != 0, true, 1);
            SetPos(KeyRepeatSteps::Moved(position_, step, wParam == VK_UP || wParam == VK_RIGHT), 1);
        }
        break;
    case WM_KEYUP:
        steps_.Release();
        if (wParam == VK_ESCAPE)
            if (CWnd* parent = GetParent())
                parent->SetFocus();
        break;
    default: break;
    }
    return CQVTBitmapSlider2::WindowProc(message, wParam, lParam);
}

#include "editorviews/PointerTip.h"

void PointerTip::Create(CWnd* owner)
{
    owner_ = owner;
    tip_.Create(owner);
    tip_.AddTool(owner, "");
    tip_.Activate(FALSE);
}

void PointerTip::Relay(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!tip_.m_hWnd || !owner_)
        return;
    MSG msg{owner_->m_hWnd, message, wParam, lParam, 0, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
    tip_.RelayEvent(&msg);
}

void PointerTip::Show(const std::string& text, CPoint point)
{
    if (!tip_.m_hWnd)
        return;
    const bool wasOn = !text_.empty();
    text_ = text;
    if (text.empty()) {
        if (wasOn)
            tip_.Activate(FALSE);
        return;
    }
    tip_.UpdateTip(text.c_str(), owner_, 0, &point);
    if (!wasOn) {
        // Shown at once, not on the next move.
        tip_.Activate(TRUE);
        Relay(WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    }
}

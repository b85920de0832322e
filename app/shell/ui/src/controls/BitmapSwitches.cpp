#include "shellui/BitmapButtons.h"

namespace {

constexpr LPARAM kRightButtonBit = 0x10000;

} // namespace

CQVTBitmapSwitch2::~CQVTBitmapSwitch2()
{
    tip_.Destroy();
}

BOOL CQVTBitmapSwitch2::Create(const RECT& rect, CWnd* parent, CQVTBitmap* offStrip, CQVTBitmap* onStrip, UINT id,
                               const RECT& labelRect, BOOL lockWhenOn, CQVTBitmap* maskStrip)
{
    id_ = id;
    parent_ = parent;
    offStrip_ = offStrip;
    onStrip_ = onStrip;
    maskStrip_ = maskStrip;
    labelRect_ = labelRect;
    lockWhenOn_ = lockWhenOn;
    if (!CreateEx(0, kSkinControlClass, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id))
        return FALSE;
    disabledImage_ = nullptr;
    enabled_ = TRUE;
    tip_.Create(*this);
    return TRUE;
}

void CQVTBitmapSwitch2::InvalidateLabel()
{
    if (parent_ && !labelRect_.IsRectEmpty())
        parent_->InvalidateRect(&labelRect_);
}

void CQVTBitmapSwitch2::SetCheck(int state, int notify)
{
    if (state == state_)
        return;
    state_ = state;
    InvalidateLabel();
    if (GetSafeHwnd())
        Invalidate();
    if (notify == 1 && parent_)
        parent_->SendMessage(UWM_SWITCH_STATE, id_, GetCheck());
}

void CQVTBitmapSwitch2::EnableSwitch(BOOL enable)
{
    enabled_ = enable;
    if (GetSafeHwnd())
        Invalidate();
}

void CQVTBitmapSwitch2::Draw(CDC& dc)
{
    if (!enabled_ && disabledImage_) {
        BlitSkinFrame(dc, CPoint(0, 0), *disabledImage_, 0, GetBitmapWidth(*disabledImage_),
                      GetBitmapHeight(*disabledImage_), maskStrip_, 0);
        return;
    }
    CQVTBitmap* strip = state_ == 1 ? onStrip_ : offStrip_;
    if (!strip || !offStrip_)
        return;
    const int frameHeight = GetBitmapHeight(*strip) / 2;
    const int sourceY = GetBitmapHeight(*offStrip_) / 2 * pressed_;
    BlitSkinFrame(dc, CPoint(0, 0), *strip, sourceY, GetBitmapWidth(*strip), frameHeight, maskStrip_, sourceY);
    if (m_focusFrame)
        DrawFocusFrame(*this, dc);
}

void CQVTBitmapSwitch2::DrawNow()
{
    DrawControlNow(*this);
}

void CQVTBitmapSwitch2::Press()
{
    SetCapture();
    pressed_ = 1;
    DrawNow();
}

void CQVTBitmapSwitch2::Release(CPoint point, LPARAM rightBit)
{
    if (IgnoresPresses() || GetCapture() != this)
        return;
    ReleaseCapture();
    pressed_ = 0;
    InvalidateLabel();
    Invalidate();
    if (!PointOnControl(*this, point))
        return;
    state_ = state_ ? 0 : 1;
    if (parent_)
        parent_->SendMessage(UWM_SWITCH_STATE, id_, state_ | rightBit);
}

LRESULT CQVTBitmapSwitch2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        state_ = 0;
        m_focusFrame = FALSE;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!IgnoresPresses()) {
            Press();
            if (m_focusOnClick)
                SetFocus();
        }
        return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        if (!IgnoresPresses() && !m_noRightClick)
            Press();
        return 0;
    case WM_MOUSELEAVE:
        tip_.Leave();
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == this) {
            pressed_ = PointOnControl(*this, CPoint(lParam)) ? 1 : 0;
            DrawNow();
        }
        tip_.OnMouseMove(*this, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        Release(CPoint(lParam), 0);
        return 0;
    case WM_RBUTTONUP:
        if (!m_noRightClick)
            Release(CPoint(lParam), kRightButtonBit);
        return 0;
    case WM_PAINT:
        return PaintControl(*this);
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

CQVTBitmap3StateSwitch::~CQVTBitmap3StateSwitch()
{
    tip_.Destroy();
}

BOOL CQVTBitmap3StateSwitch::Create(const RECT& rect, CWnd* parent, CQVTBitmap* strips[3], UINT id,
                                    const RECT& labelRect, BOOL lock)
{
    id_ = id;
    for (int i = 0; i < 3; ++i)
        strips_[i] = strips[i];
    labelRect_ = labelRect;
    lock_ = lock;
    if (!CreateEx(0, kSkinControlClass, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, id))
        return FALSE;
    tip_.Create(*this);
    return TRUE;
}

void CQVTBitmap3StateSwitch::Draw(CDC& dc)
{
    CQVTBitmap* strip = strips_[state_];
    if (!strip)
        return;
    const int frameHeight = GetBitmapHeight(*strip) / 2;
    BlitSkinFrame(dc, CPoint(0, 0), *strip, frameHeight * pressed_, GetBitmapWidth(*strip), frameHeight, nullptr, 0);
}

LRESULT CQVTBitmap3StateSwitch::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        state_ = 0;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (!Locked()) {
            SetCapture();
            pressed_ = 1;
            DrawControlNow(*this);
        }
        return 0;
    case WM_LBUTTONUP:
        if (Locked() || !pressed_)
            return 0;
        ReleaseCapture();
        state_ = (state_ + 1) % 3;
        pressed_ = 0;
        Invalidate();
        if (CWnd* parent = GetParent())
            parent->SendMessage(UWM_SWITCH_STATE, id_, state_);
        if (CWnd* parent = GetParent(); parent && !labelRect_.IsRectEmpty())
            parent->InvalidateRect(&labelRect_);
        return 0;
    case WM_MOUSELEAVE:
        tip_.Leave();
        return 0;
    case WM_MOUSEMOVE:
        tip_.OnMouseMove(*this, wParam, lParam);
        return 0;
    case WM_PAINT:
        return PaintControl(*this);
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void SwitchGroup::Add(SwitchGroup& group, CQVTBitmapSwitch2* item)
{
    auto* node = new SwitchGroupNode{item, nullptr};
    SwitchGroupNode** link = &group.head;
    while (*link)
        link = &(*link)->next;
    *link = node;
}

void SwitchGroup::UncheckOthers(SwitchGroup& group, const CQVTBitmapSwitch2* keep)
{
    for (SwitchGroupNode* node = group.head; node; node = node->next)
        if (node->item != keep)
            node->item->SetCheck(0, 1);
}

BOOL SwitchGroup::IsNoneChecked(const SwitchGroup& group)
{
    for (const SwitchGroupNode* node = group.head; node; node = node->next)
        if (node->item->GetCheck())
            return FALSE;
    return TRUE;
}

void SwitchGroup::Free(SwitchGroup& group)
{
    while (SwitchGroupNode* node = group.head) {
        group.head = node->next;
        delete node;
    }
}

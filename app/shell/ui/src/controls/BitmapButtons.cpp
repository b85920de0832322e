#include "shellui/BitmapButtons.h"

void BlitSkinFrame(CDC& dc, CPoint at, CQVTBitmap& strip, int sourceY, int width, int height, CQVTBitmap* mask,
                   int maskY)
{
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&strip);
    if (mask) {
        CDC maskMemory;
        maskMemory.CreateCompatibleDC(&dc);
        CBitmap* oldMask = maskMemory.SelectObject(mask);
        dc.BitBlt(at.x, at.y, width, height, &memory, 0, sourceY, SRCINVERT);
        dc.BitBlt(at.x, at.y, width, height, &maskMemory, 0, maskY, SRCAND);
        dc.BitBlt(at.x, at.y, width, height, &memory, 0, sourceY, SRCINVERT);
        maskMemory.SelectObject(oldMask);
    } else {
        dc.BitBlt(at.x, at.y, width, height, &memory, 0, sourceY, SRCCOPY);
    }
    memory.SelectObject(old);
}

CQVTBitmapButton256::~CQVTBitmapButton256()
{
    tip_.Destroy();
}

BOOL CQVTBitmapButton256::Create(const RECT& rect, CWnd* owner, UINT id)
{
    id_ = id;
    owner_ = owner;
    const BOOL created = CreateEx(0, kSkinControlClass, nullptr, WS_CHILD | WS_VISIBLE, rect, owner, id);
    if (created)
        tip_.Create(*this);
    return created;
}

BOOL CQVTBitmapButton256::SetBitmaps(UINT normalId, UINT pressedId, UINT disabledId)
{
    BOOL ok = normal_.LoadResource(normalId);
    ok = pressedImage_.LoadResource(pressedId) && ok;
    if (disabledId != 0)
        ok = disabled_.LoadResource(disabledId) && ok;
    else
        disabled_.DeleteObject();
    if (GetSafeHwnd())
        Invalidate();
    return ok;
}

void CQVTBitmapButton256::EnableButton(BOOL enable)
{
    enabled_ = enable;
    if (GetSafeHwnd())
        Invalidate();
}

void CQVTBitmapButton256::Draw(CDC& dc)
{
    CQVTBitmap& image = !enabled_ ? disabled_ : pressed_ ? pressedImage_ : normal_;
    if (!image.GetSafeHandle())
        return;
    BlitSkinFrame(dc, CPoint(0, 0), image, 0, GetBitmapWidth(image), GetBitmapHeight(image), nullptr, 0);
}

void CQVTBitmapButton256::DrawNow()
{
    DrawControlNow(*this);
}

void CQVTBitmapButton256::Notify(LPARAM phase)
{
    if (owner_)
        owner_->SendMessage(UWM_BUTTON_PUSH, id_, phase);
}

void CQVTBitmapButton256::Press()
{
    if (!enabled_)
        return;
    SetCapture();
    pressed_ = TRUE;
    DrawNow();
    if (autoRepeat_) {
        firstRepeat_ = TRUE;
        SetTimer(kRepeatTimer, kRepeatPeriodMs);
    }
}

void CQVTBitmapButton256::Release(CPoint point)
{
    if (!enabled_ || GetCapture() != this)
        return;
    ReleaseCapture();
    pressed_ = FALSE;
    Invalidate();
    if (notifyOutside_ || PointOnControl(*this, point))
        Notify(0);
    if (autoRepeat_)
        KillTimer(kRepeatTimer);
}

LRESULT CQVTBitmapButton256::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        Press();
        return 0;
    case WM_MOUSELEAVE:
        tip_.Leave();
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == this) {
            pressed_ = notifyOutside_ || PointOnControl(*this, CPoint(lParam));
            DrawNow();
        }
        tip_.OnMouseMove(*this, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        Release(CPoint(lParam));
        return 0;
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            if (pressed_)
                Notify(firstRepeat_ ? 1 : 2);
            firstRepeat_ = FALSE;
        }
        break;
    case WM_PAINT:
        return PaintControl(*this);
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

#include "shellui/PopupTextWnd.h"

#include "shellui/AppObject.h"
#include "shellui/SkinControlTip.h"

namespace {

constexpr int kTextOffsetX = 4;
constexpr int kTextOffsetY = 3;

CRect ToScreen(CWnd* owner, CRect rect)
{
    if (owner)
        owner->ClientToScreen(&rect);
    return rect;
}

} // namespace

void CPopupTextWnd::SetColors(COLORREF text, COLORREF background, COLORREF frame)
{
    textColour_ = text;
    backgroundColour_ = background;
    frameColour_ = frame;
}

CFont* CPopupTextWnd::FontOrDefault(CFont* font) const
{
    if (font)
        return font;
    CQVTMDIApp* app = GetQvtApp();
    return app ? app->GetFont(UiFont11) : nullptr;
}

CRect CPopupTextWnd::WindowRectFor(const RECT& textRect) const
{
    CRect rect(textRect);
    if (!rect.IsRectEmpty()) {
        rect.left -= kTextOffsetX;
        rect.top -= kTextOffsetY;
        rect.right += 1;
        rect.bottom += 1;
    }
    return rect;
}

void CPopupTextWnd::TakeHitRect(const RECT* hitRect, const CRect& windowRect)
{
    hitRect_ = hitRect ? CRect(*hitRect) : windowRect;
    hitRect_.OffsetRect(-windowRect.left, -windowRect.top);
}

void CPopupTextWnd::StartTimer()
{
    timer_ = SetTimer(kHideTimer, kShowMs);
}

BOOL CPopupTextWnd::Create(const RECT& textRect, CWnd* owner, LPCSTR text, CFont* font, const RECT* hitRect)
{
    owner_ = owner;
    text_ = text ? text : "";
    font_ = FontOrDefault(font);
    const CRect windowRect = WindowRectFor(textRect);
    TakeHitRect(hitRect, windowRect);
    if (!CreateEx(0, "QVTPopupTextWnd", nullptr, WS_POPUP, ToScreen(owner, windowRect), owner, 0))
        return FALSE;
    if (!windowRect.IsRectEmpty()) {
        ShowWindow(SW_SHOWNOACTIVATE);
        StartTimer();
    }
    return TRUE;
}

void CPopupTextWnd::Show(const RECT& textRect, const RECT* hitRect, LPCSTR text, CFont* font)
{
    if (timer_) {
        KillTimer(kHideTimer);
        timer_ = 0;
    }
    text_ = text ? text : "";
    font_ = FontOrDefault(font);
    const CRect windowRect = WindowRectFor(textRect);
    TakeHitRect(hitRect, windowRect);
    MoveWindow(ToScreen(owner_, windowRect), TRUE);
    ShowWindow(SW_SHOWNOACTIVATE);
    StartTimer();
}

void CPopupTextWnd::Hide()
{
    if (!timer_)
        return;
    KillTimer(kHideTimer);
    timer_ = 0;
    ShowWindow(SW_HIDE);
}

void CPopupTextWnd::Draw(CDC& dc)
{
    CRect client;
    GetClientRect(&client);
    CFont* oldFont = font_ ? dc.SelectObject(font_) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    CRect inside = client;
    inside.DeflateRect(1, 1);
    dc.FillSolidRect(&inside, backgroundColour_);
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    // The frame, along the client edge; rounded leaves out the corners and
    // sets one pixel diagonally inside each.
    const int cut = m_rounded ? 1 : 0;
    for (int x = client.left + cut; x <= right - cut; ++x) {
        dc.SetPixel(x, client.top, frameColour_);
        dc.SetPixel(x, bottom, frameColour_);
    }
    for (int y = client.top + cut; y <= bottom - cut; ++y) {
        dc.SetPixel(client.left, y, frameColour_);
        dc.SetPixel(right, y, frameColour_);
    }
    if (m_rounded) {
        dc.SetPixel(client.left + 1, client.top + 1, frameColour_);
        dc.SetPixel(right - 1, client.top + 1, frameColour_);
        dc.SetPixel(client.left + 1, bottom - 1, frameColour_);
        dc.SetPixel(right - 1, bottom - 1, frameColour_);
    }
    dc.SetTextColor(textColour_);
    dc.TextOut(kTextOffsetX, kTextOffsetY, text_);
    if (oldFont)
        dc.SelectObject(oldFont);
}

BOOL CPopupTextWnd::PreTranslateMessage(MSG* pMsg)
{
    const bool buttonDown = pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN ||
                            pMsg->message == WM_MBUTTONDOWN;
    if (!buttonDown || pMsg->hwnd != GetSafeHwnd())
        return CWnd::PreTranslateMessage(pMsg);
    if (owner_) {
        CPoint point(pMsg->lParam);
        ClientToScreen(&point);
        owner_->ScreenToClient(&point);
        owner_->PostMessage(pMsg->message, pMsg->wParam, MAKELPARAM(point.x, point.y));
    }
    Hide();
    return TRUE;
}

LRESULT CPopupTextWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        if (!hitRect_.PtInRect(CPoint(lParam)))
            Hide();
        return result;
    }
    case WM_TIMER:
        if (wParam == kHideTimer) {
            Hide();
            return 0;
        }
        break;
    case WM_DESTROY:
        if (timer_) {
            KillTimer(kHideTimer);
            timer_ = 0;
        }
        break;
    case WM_PAINT:
        return PaintControl(*this);
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

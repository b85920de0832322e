#include "shellui/StaticLink.h"

#include "shellui/ShellErrorText.h"
#include "winui/ShellApi.h"

namespace {

constexpr COLORREF kLinkColour = RGB(0, 0, 255);
constexpr COLORREF kVisitedColour = RGB(128, 0, 128);
COLORREF sharedLinkColour = kLinkColour;

// Styles above right-aligned text (icons, bitmaps, frames) show no text and
// keep the system's look.
bool ShowsText(const CWnd& control)
{
    return (control.GetStyle() & 0xFF) <= SS_RIGHT;
}

// Draws the window text over whatever the parent painted, in a copy of the
// control's font with the underline as asked.
void PaintText(CWnd& control, CFont& font, bool underline, COLORREF colour)
{
    CPaintDC dc(&control);
    if (!font.GetSafeHandle()) {
        LOGFONT logFont{};
        if (CFont* current = control.GetFont())
            current->GetLogFont(&logFont);
        logFont.lfUnderline = underline ? TRUE : FALSE;
        font.CreateFontIndirect(&logFont);
    }
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(colour);
    dc.SetBkMode(TRANSPARENT);
    char text[512] = {};
    control.GetWindowText(text, sizeof text);
    CRect client;
    control.GetClientRect(&client);
    const DWORD align = control.GetStyle() & 0xFF;
    const UINT format = align == SS_CENTER ? DT_CENTER : align == SS_RIGHT ? DT_RIGHT : DT_LEFT;
    dc.DrawText(text, -1, &client, format | DT_WORDBREAK | DT_NOPREFIX);
    dc.SelectObject(old);
}

} // namespace

CQVTStaticLink::CQVTStaticLink(LPCSTR target, BOOL autoDelete) : target_(target ? target : ""), autoDelete_(autoDelete)
{
}

COLORREF CQVTStaticLink::LinkColour()
{
    return sharedLinkColour;
}

BOOL CQVTStaticLink::Open()
{
    std::string target = target_;
    if (target.empty()) {
        char text[512] = {};
        GetWindowText(text, sizeof text);
        target = text;
    }
    if (target.empty())
        return FALSE;
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecute(GetSafeHwnd(), "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result > 32) {
        sharedLinkColour = kVisitedColour;
        Invalidate();
        return TRUE;
    }
    MessageBox(ShellExecuteErrorText(static_cast<int>(result)).c_str(), nullptr, MB_OK);
    return FALSE;
}

LRESULT CQVTStaticLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        Open();
        return 0;
    case WM_PAINT:
        if (ShowsText(*this)) {
            PaintText(*this, underlined_, true, sharedLinkColour);
            return 0;
        }
        break;
    default:
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

void CQVTStaticLink::PostNcDestroy()
{
    CStatic::PostNcDestroy();
    if (autoDelete_)
        delete this;
}

CQVTTransparentText::CQVTTransparentText(LPCSTR text, BOOL autoDelete)
    : text_(text ? text : ""), autoDelete_(autoDelete)
{
}

LRESULT CQVTTransparentText::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT && ShowsText(*this)) {
        PaintText(*this, plain_, false, RGB(0, 0, 0));
        return 0;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

void CQVTTransparentText::PostNcDestroy()
{
    CStatic::PostNcDestroy();
    if (autoDelete_)
        delete this;
}

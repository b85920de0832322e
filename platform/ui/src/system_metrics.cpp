// System metrics and colours: the screen of the display, or a 1920 x 1080
// screen when there is none; the classic colours of the system's scheme.
#include "GdiObjects.h"
#include "Session.h"
#include "TouchDevices.h"

#include "winui/WinUser.h"

#include <array>

namespace winui::detail {

juce::Rectangle<int> ScreenArea()
{
    if (!Headless())
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return display->totalArea;
    return {0, 0, 1920, 1080};
}

juce::Rectangle<int> WorkArea()
{
    if (!Headless())
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return display->userArea;
    return {0, 0, 1920, 1040};
}

} // namespace winui::detail

using namespace winui::detail;

int GetSystemMetrics(int nIndex)
{
    switch (nIndex) {
    case SM_CXSCREEN:
        return ScreenArea().getWidth();
    case SM_CYSCREEN:
        return ScreenArea().getHeight();
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
        return WorkArea().getWidth();
    case SM_CYFULLSCREEN:
        return WorkArea().getHeight() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CYMAXIMIZED:
        return WorkArea().getHeight();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 23;
    case SM_CYSMSIZE: // the small caption's buttons
        return 22;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CYMENU:
        return 20;
    case SM_MENUDROPALIGNMENT:
        return 0;
    case SM_DIGITIZER:
        return ReportedDigitizer().flags;
    case SM_MAXIMUMTOUCHES:
        return ReportedDigitizer().maximumTouches;
    case SM_CMONITORS:
        return Headless() ? 1 : std::max(1, juce::Desktop::getInstance().getDisplays().displays.size());
    default:
        return 0;
    }
}

namespace {

constexpr std::array<COLORREF, COLOR_INFOBK + 1> kColours = {
    RGB(200, 200, 200), // scroll bar
    RGB(0, 0, 0),       // desktop
    RGB(153, 180, 209), // active caption
    RGB(191, 205, 219), // inactive caption
    RGB(240, 240, 240), // menu
    RGB(255, 255, 255), // window
    RGB(100, 100, 100), // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(0, 0, 0),       // caption text
    RGB(180, 180, 180), // active border
    RGB(244, 247, 252), // inactive border
    RGB(171, 171, 171), // application workspace
    RGB(0, 120, 215),   // highlight
    RGB(255, 255, 255), // highlighted text
    RGB(240, 240, 240), // button face
    RGB(160, 160, 160), // button shadow
    RGB(109, 109, 109), // grey text
    RGB(0, 0, 0),       // button text
    RGB(0, 0, 0),       // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(105, 105, 105), // 3D dark shadow
    RGB(227, 227, 227), // 3D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
};

} // namespace

DWORD GetSysColor(int nIndex)
{
    return nIndex >= 0 && nIndex < static_cast<int>(kColours.size()) ? kColours[static_cast<size_t>(nIndex)] : 0;
}

HBRUSH GetSysColorBrush(int nIndex)
{
    static const std::array<HGDIOBJ, COLOR_INFOBK + 1> brushes = [] {
        std::array<HGDIOBJ, COLOR_INFOBK + 1> b{};
        for (size_t i = 0; i < b.size(); ++i) {
            auto brush = std::make_shared<BrushObject>();
            brush->color = kColours[i];
            brush->stock = true;
            b[i] = AddGdiObject(brush);
        }
        return b;
    }();
    return nIndex >= 0 && nIndex < static_cast<int>(brushes.size())
               ? static_cast<HBRUSH>(brushes[static_cast<size_t>(nIndex)])
               : nullptr;
}

UINT GetDoubleClickTime()
{
    return 500;
}

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom)
{
    if (!lprc)
        return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT lprc)
{
    return SetRect(lprc, 0, 0, 0, 0);
}

BOOL IsRectEmpty(const RECT* lprc)
{
    return !lprc || lprc->right <= lprc->left || lprc->bottom <= lprc->top ? TRUE : FALSE;
}

BOOL PtInRect(const RECT* lprc, POINT pt)
{
    return lprc && pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom ? TRUE
                                                                                                       : FALSE;
}

BOOL IntersectRect(LPRECT lprcDst, const RECT* a, const RECT* b)
{
    if (!lprcDst || !a || !b)
        return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT lprcDst, const RECT* a, const RECT* b)
{
    if (!lprcDst || !a || !b)
        return FALSE;
    if (IsRectEmpty(a))
        *lprcDst = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b;
    else if (IsRectEmpty(b))
        *lprcDst = *a;
    else
        *lprcDst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                        std::max(a->bottom, b->bottom)};
    return IsRectEmpty(lprcDst) ? FALSE : TRUE;
}

BOOL OffsetRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    *lprc = RECT{lprc->left + dx, lprc->top + dy, lprc->right + dx, lprc->bottom + dy};
    return TRUE;
}

BOOL InflateRect(LPRECT lprc, int dx, int dy)
{
    if (!lprc)
        return FALSE;
    *lprc = RECT{lprc->left - dx, lprc->top - dy, lprc->right + dx, lprc->bottom + dy};
    return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom
               ? TRUE
               : FALSE;
}

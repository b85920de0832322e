#include "shellui/QvtTabCtrl.h"

#include "shell/SystemProbes.h"

#include <algorithm>
#include <cstring>
#include <vector>

CQVTTabCtrl::CQVTTabCtrl() : tabColour_(GetSysColor(COLOR_BTNFACE)) {}

CQVTTabCtrl::~CQVTTabCtrl()
{
    DeleteBackgroundBrush();
    DeleteFont();
}

void CQVTTabCtrl::DeleteBackgroundBrush()
{
    delete background_;
    background_ = nullptr;
}

void CQVTTabCtrl::DeleteFont()
{
    delete labelFont_;
    labelFont_ = nullptr;
}

BOOL CQVTTabCtrl::SubclassWithParentFont(UINT id, CWnd* parent)
{
    if (!SubclassDlgItem(id, parent))
        return FALSE;
    if (VisualThemeActive())
        return TRUE;
    LOGFONT logFont{};
    if (CFont* font = parent->GetFont())
        font->GetLogFont(&logFont);
    DeleteFont();
    labelFont_ = new CFont;
    labelFont_->CreateFontIndirect(&logFont);
    return TRUE;
}

void CQVTTabCtrl::SetBackgroundColor(COLORREF colour)
{
    DeleteBackgroundBrush();
    background_ = new CBrush(colour);
}

// The band from the top of the client area to the bottom of the first tab,
// less each tab's outline: its rectangle with the two top corners cut by
// two pixels (the selected tab grown by two to the left, top and right).
void CQVTTabCtrl::FillBand(CDC& dc)
{
    CRect first;
    if (GetItemCount() == 0 || !GetItemRect(0, &first))
        return;
    CRect client;
    GetClientRect(&client);
    const int saved = dc.SaveDC();
    const int selected = GetCurSel();
    std::vector<CRect> tabs;
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect tab;
        GetItemRect(i, &tab);
        if (i == selected) {
            tab.left -= 2;
            tab.top -= 2;
            tab.right += 2;
        }
        tabs.push_back(tab);
        dc.ExcludeClipRect(tab.left, tab.top, tab.right, tab.bottom);
    }
    const CRect band(client.left, client.top, client.right, first.bottom);
    dc.FillRect(&band, background_);
    dc.RestoreDC(saved);
    // The cut corners belong to the band, unless another outline covers them.
    const auto insideAnOutline = [&tabs](POINT p) {
        return std::any_of(tabs.begin(), tabs.end(), [p](const CRect& tab) {
            if (!tab.PtInRect(p))
                return false;
            const int fromSide = std::min(p.x - tab.left, tab.right - 1 - p.x);
            return fromSide + (p.y - tab.top) >= 2;
        });
    };
    for (const CRect& tab : tabs) {
        const POINT corners[] = {{tab.left, tab.top},     {tab.left + 1, tab.top},   {tab.left, tab.top + 1},
                                 {tab.right - 1, tab.top}, {tab.right - 2, tab.top}, {tab.right - 1, tab.top + 1}};
        for (const POINT& p : corners) {
            const CRect pixel(p.x, p.y, p.x + 1, p.y + 1);
            if (band.PtInRect(p) && !insideAnOutline(p))
                dc.FillRect(&pixel, background_);
        }
    }
}

void CQVTTabCtrl::DrawLabels(CDC& dc)
{
    const int selected = GetCurSel();
    CFont* old = labelFont_ ? dc.SelectObject(labelFont_) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect cell;
        GetItemRect(i, &cell);
        if (i == selected) {
            cell.bottom += 2;
        } else {
            cell.left += 2;
            cell.top += 2;
            cell.right -= 2;
        }
        dc.FillSolidRect(&cell, tabColour_);
        char text[256] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 255;
        GetItem(i, &item);
        if (i == selected)
            cell.OffsetRect(0, -2);
        dc.DrawText(text, static_cast<int>(std::strlen(text)), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (old)
        dc.SelectObject(old);
}

void CQVTTabCtrl::PaintOver(CDC& dc, BOOL themed)
{
    if (!background_)
        return;
    FillBand(dc);
    if (!themed)
        DrawLabels(dc);
}

LRESULT CQVTTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return CTabCtrl::WindowProc(message, wParam, lParam);
    const LRESULT result = CTabCtrl::WindowProc(message, wParam, lParam);
    if (background_) {
        CClientDC dc(this);
        PaintOver(dc, VisualThemeActive());
        // The scroll arrows paint over the band.
        if (CWnd* child = GetWindow(GW_CHILD)) {
            char name[32] = {};
            ::GetClassName(child->GetSafeHwnd(), name, sizeof name);
            if (std::strcmp(name, "msctls_updown32") == 0)
                child->Invalidate();
        }
    }
    return result;
}

// Tab controls: tabs sized to their labels in one row, drawn with the
// window's font; the selected tab stands out from the row.
#include "CommonClasses.h"
#include "../Messages.h"
#include "../WindowRecord.h"

#include "winui/TabCtrl.h"
#include "winui/WinGdi.h"

#include <string>
#include <vector>

namespace winui::detail {
namespace {

constexpr int kPadX = 8, kPadY = 4, kRaise = 2, kBorder = 2;

class TabClass : public WindowClass {
public:
    int BackgroundColour() const override { return COLOR_BTNFACE; }
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CTabCtrl>(); }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(items_.size());
        case TCM_INSERTITEM:
            return Insert(w, static_cast<int>(wParam), reinterpret_cast<const TCITEM*>(lParam));
        case TCM_SETITEM:
            return Set(w, static_cast<int>(wParam), reinterpret_cast<const TCITEM*>(lParam));
        case TCM_GETITEM:
            return Get(static_cast<int>(wParam), reinterpret_cast<TCITEM*>(lParam));
        case TCM_DELETEITEM:
            return Delete(w, static_cast<int>(wParam));
        case TCM_DELETEALLITEMS:
            items_.clear();
            selected_ = -1;
            ::InvalidateRect(w.hwnd, nullptr, TRUE);
            return TRUE;
        case TCM_GETCURSEL:
            return selected_;
        case TCM_SETCURSEL: {
            const int index = static_cast<int>(wParam);
            if (index < 0 || index >= Count())
                return -1;
            const int previous = selected_;
            Select(w, index);
            return previous;
        }
        case TCM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            const int index = static_cast<int>(wParam);
            if (!r || index < 0 || index >= Count())
                return FALSE;
            *r = TabRect(w, index);
            return TRUE;
        }
        case TCM_HITTEST:
            if (auto* info = reinterpret_cast<TCHITTESTINFO*>(lParam))
                return HitTest(w, info->pt);
            return -1;
        case TCM_ADJUSTRECT:
            if (auto* r = reinterpret_cast<RECT*>(lParam))
                Adjust(w, wParam != 0, *r);
            return 0;
        case WM_LBUTTONDOWN:
            Click(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_PAINT:
            Paint(w);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        default:
            return DefaultProc(w, message, wParam, lParam);
        }
    }

private:
    struct Item {
        std::string text;
        int image = -1;
        LPARAM param = 0;
    };

    int Count() const { return static_cast<int>(items_.size()); }

    LRESULT Insert(WindowRecord& w, int index, const TCITEM* item)
    {
        if (!item || index < 0)
            return -1;
        index = std::min(index, Count());
        Item entry;
        Apply(entry, *item);
        items_.insert(items_.begin() + index, std::move(entry));
        if (selected_ >= index)
            ++selected_;
        if (selected_ < 0)
            selected_ = 0;
        ::InvalidateRect(w.hwnd, nullptr, TRUE);
        return index;
    }

    static void Apply(Item& entry, const TCITEM& item)
    {
        if ((item.mask & TCIF_TEXT) && item.pszText)
            entry.text = item.pszText;
        if (item.mask & TCIF_IMAGE)
            entry.image = item.iImage;
        if (item.mask & TCIF_PARAM)
            entry.param = item.lParam;
    }

    LRESULT Set(WindowRecord& w, int index, const TCITEM* item)
    {
        if (!item || index < 0 || index >= Count())
            return FALSE;
        Apply(items_[static_cast<size_t>(index)], *item);
        ::InvalidateRect(w.hwnd, nullptr, TRUE);
        return TRUE;
    }

    LRESULT Get(int index, TCITEM* item) const
    {
        if (!item || index < 0 || index >= Count())
            return FALSE;
        const Item& entry = items_[static_cast<size_t>(index)];
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            const size_t n = std::min(entry.text.size(), static_cast<size_t>(item->cchTextMax - 1));
            entry.text.copy(item->pszText, n);
            item->pszText[n] = '\0';
        }
        if (item->mask & TCIF_IMAGE)
            item->iImage = entry.image;
        if (item->mask & TCIF_PARAM)
            item->lParam = entry.param;
        return TRUE;
    }

    LRESULT Delete(WindowRecord& w, int index)
    {
        if (index < 0 || index >= Count())
            return FALSE;
        items_.erase(items_.begin() + index);
        if (selected_ > index || selected_ >= Count())
            --selected_;
        ::InvalidateRect(w.hwnd, nullptr, TRUE);
        return TRUE;
    }

    void Select(WindowRecord& w, int index)
    {
        if (index != selected_) {
            selected_ = index;
            ::InvalidateRect(w.hwnd, nullptr, TRUE);
        }
    }

    HFONT Font(const WindowRecord& w) const
    {
        return w.font ? w.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }

    int RowHeight(const WindowRecord& w) const
    {
        const HDC dc = GetDC(w.hwnd);
        const HGDIOBJ old = SelectObject(dc, Font(w));
        SIZE size{0, 0};
        GetTextExtentPoint32(dc, "Ag", 2, &size);
        SelectObject(dc, old);
        ReleaseDC(w.hwnd, dc);
        return static_cast<int>(size.cy) + 2 * kPadY + kRaise;
    }

    RECT TabRect(const WindowRecord& w, int index) const
    {
        const HDC dc = GetDC(w.hwnd);
        const HGDIOBJ old = SelectObject(dc, Font(w));
        const int height = RowHeight(w);
        int x = kBorder;
        RECT r{};
        for (int i = 0; i <= index; ++i) {
            const std::string& text = items_[static_cast<size_t>(i)].text;
            SIZE size{0, 0};
            GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
            const int width = static_cast<int>(size.cx) + 2 * kPadX;
            r = RECT{x, kRaise, x + width, height};
            x += width;
        }
        SelectObject(dc, old);
        ReleaseDC(w.hwnd, dc);
        return r;
    }

    int HitTest(const WindowRecord& w, POINT p) const
    {
        for (int i = 0; i < Count(); ++i) {
            RECT r = TabRect(w, i);
            r.top = 0;
            if (PtInRect(&r, p))
                return i;
        }
        return -1;
    }

    void Adjust(const WindowRecord& w, bool larger, RECT& r) const
    {
        const int top = RowHeight(w) + kBorder;
        const int sign = larger ? -1 : 1;
        r.left += sign * kBorder;
        r.right -= sign * kBorder;
        r.top += sign * top;
        r.bottom -= sign * kBorder;
    }

    void Notify(const WindowRecord& w, UINT code, LRESULT* result) const
    {
        NMHDR header{w.hwnd, w.id, code};
        const LRESULT r = ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&header));
        if (result)
            *result = r;
    }

    void Click(WindowRecord& w, POINT p)
    {
        const HWND hwnd = w.hwnd;
        const int index = HitTest(w, p);
        if (index < 0 || index == selected_)
            return;
        LRESULT refused = FALSE;
        Notify(w, TCN_SELCHANGING, &refused);
        if (refused || !::IsWindow(hwnd))
            return;
        Select(w, index);
        Notify(w, TCN_SELCHANGE, nullptr);
    }

    void Paint(WindowRecord& w) const
    {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(w.hwnd, &ps);
        const RECT client = ClientRectOf(w);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        const int row = RowHeight(w);
        RECT body{client.left, row, client.right, client.bottom};
        DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
        const HGDIOBJ old = SelectObject(dc, Font(w));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        for (int i = 0; i < Count(); ++i) {
            RECT tab = TabRect(w, i);
            if (i == selected_) {
                tab.top -= kRaise;
                tab.bottom += 1; // joins the body
            }
            FillRect(dc, &tab, GetSysColorBrush(COLOR_BTNFACE));
            DrawEdge(dc, &tab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
            const std::string& text = items_[static_cast<size_t>(i)].text;
            DrawText(dc, text.c_str(), static_cast<int>(text.size()), &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        SelectObject(dc, old);
        EndPaint(w.hwnd, &ps);
    }

    std::vector<Item> items_;
    int selected_ = -1;
};

} // namespace

std::unique_ptr<WindowClass> MakeTabClass()
{
    return std::make_unique<TabClass>();
}

} // namespace winui::detail

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TABCONTROL, nullptr, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem)
{
    TCITEM item{TCIF_TEXT, 0, 0, const_cast<LPSTR>(lpszItem), 0, -1, 0};
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<LONG>(SendMessage(TCM_INSERTITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::GetItem(int nItem, TCITEM* pTabCtrlItem) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::SetItem(int nItem, TCITEM* pTabCtrlItem)
{
    return static_cast<BOOL>(SendMessage(TCM_SETITEM, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
}

BOOL CTabCtrl::DeleteItem(int nItem)
{
    return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(nItem)));
}

BOOL CTabCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS));
}

int CTabCtrl::GetItemCount() const
{
    return static_cast<int>(SendMessage(TCM_GETITEMCOUNT));
}

int CTabCtrl::GetCurSel() const
{
    return static_cast<int>(SendMessage(TCM_GETCURSEL));
}

int CTabCtrl::SetCurSel(int nItem)
{
    return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(nItem)));
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

int CTabCtrl::HitTest(TCHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(pHitTestInfo)));
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect)
{
    SendMessage(TCM_ADJUSTRECT, static_cast<WPARAM>(bLarger), reinterpret_cast<LPARAM>(lpRect));
}

// List views, drawn with the window's font: in the details a header row of
// column titles over the rows (the first column always left-aligned); in
// the other views each item's image with its first text. The wheel, the
// caret keys and a vertical scroll bar (shown while the lines do not all
// fit; the list view scrolls sideways and has none) move through the items.
#include "ControlClasses.h"
#include "ListViewLayout.h"
#include "OwnedScrollBar.h"
#include "../Messages.h"
#include "../WindowRecord.h"

#include "winui/ListCtrl.h"
#include "winui/ListSortMark.h"
#include "winui/WinGdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace winui::detail {
namespace {

// How far the pointer moves from a press before it counts as a drag.
constexpr int kDragDistance = 4;

constexpr int kTextPad = 4;
constexpr int kCheckSide = 13;
// An icon cell's least width, and the widest a small-icon or list cell gets.
constexpr int kIconCellWidth = 76;
constexpr int kWidestTextCell = 240;

class ListViewClass : public WindowClass {
public:
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CListCtrl>(); }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const int index = static_cast<int>(static_cast<LONG_PTR>(wParam));
        switch (message) {
        case LVM_INSERTCOLUMN: return InsertColumn(w, index, reinterpret_cast<const LVCOLUMN*>(lParam));
        case LVM_DELETECOLUMN:
            if (index < 0 || index >= static_cast<int>(columns_.size()))
                return FALSE;
            columns_.erase(columns_.begin() + index);
            for (Row& row : rows_)
                if (index < static_cast<int>(row.texts.size()))
                    row.texts.erase(row.texts.begin() + index);
            TextsChanged(w);
            return TRUE;
        case LVM_GETCOLUMNWIDTH:
            return index >= 0 && index < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(index)].width : 0;
        case LVM_SETCOLUMNWIDTH: {
            if (index < 0 || index >= static_cast<int>(columns_.size()))
                return FALSE;
            const int cx = static_cast<short>(LOWORD(lParam));
            if (cx < LVSCW_AUTOSIZE_USEHEADER)
                return FALSE;
            columns_[static_cast<size_t>(index)].width = cx >= 0 ? cx : MeasuredWidth(w, index, cx == LVSCW_AUTOSIZE_USEHEADER);
            Redraw(w);
            return TRUE;
        }
        case LVM_SETIMAGELIST: {
            if (wParam != LVSIL_SMALL && wParam != LVSIL_NORMAL)
                return 0;
            HIMAGELIST& slot = wParam == LVSIL_SMALL ? smallImages_ : largeImages_;
            const HIMAGELIST previous = slot;
            slot = reinterpret_cast<HIMAGELIST>(lParam);
            Redraw(w);
            return reinterpret_cast<LRESULT>(previous);
        }
        case LVM_GETIMAGELIST:
            return reinterpret_cast<LRESULT>(wParam == LVSIL_SMALL    ? smallImages_
                                             : wParam == LVSIL_NORMAL ? largeImages_
                                                                      : nullptr);
        case LVM_SETVIEW:
            if (wParam > LV_VIEW_LIST)
                return -1;
            view_ = static_cast<int>(wParam);
            top_ = 0;
            Redraw(w);
            return 1;
        case LVM_GETVIEW: return view_;
        case LVM_INSERTITEM: return InsertRow(w, reinterpret_cast<const LVITEM*>(lParam));
        case LVM_SETITEM: return SetRow(w, reinterpret_cast<const LVITEM*>(lParam));
        case LVM_GETITEM: return GetRow(reinterpret_cast<LVITEM*>(lParam));
        case LVM_DELETEITEM: return DeleteRow(w, index);
        case LVM_DELETEALLITEMS:
            rows_.clear();
            top_ = 0;
            anchor_ = -1;
            TextsChanged(w);
            return TRUE;
        case LVM_GETITEMCOUNT: return Count();
        case LVM_SETITEMTEXT: {
            const auto* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!Valid(index) || !item || item->iSubItem < 0)
                return FALSE;
            SetText(rows_[static_cast<size_t>(index)], item->iSubItem, item->pszText);
            TextsChanged(w);
            return TRUE;
        }
        case LVM_GETITEMTEXT: {
            auto* item = reinterpret_cast<LVITEM*>(lParam);
            if (!Valid(index) || !item)
                return 0;
            return CopyText(rows_[static_cast<size_t>(index)], item->iSubItem, item->pszText, item->cchTextMax);
        }
        case LVM_SETITEMSTATE: {
            const auto* item = reinterpret_cast<const LVITEM*>(lParam);
            if (!item)
                return FALSE;
            if (index == -1) {
                for (int i = 0; i < Count(); ++i)
                    ChangeState(w, i, item->state, item->stateMask);
                return TRUE;
            }
            if (!Valid(index))
                return FALSE;
            ChangeState(w, index, item->state, item->stateMask);
            return TRUE;
        }
        case LVM_GETITEMSTATE: return Valid(index) ? rows_[static_cast<size_t>(index)].state & static_cast<UINT>(lParam) : 0;
        case LVM_GETNEXTITEM: return NextRow(index, static_cast<UINT>(lParam));
        case LVM_GETSELECTEDCOUNT:
            return std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            const DWORD previous = extended_;
            const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
            extended_ = (extended_ & ~mask) | (static_cast<DWORD>(lParam) & mask);
            // Rows without a check state start unchecked, as new rows do.
            if (Checkboxes())
                for (Row& row : rows_)
                    if (!(row.state & LVIS_STATEIMAGEMASK))
                        row.state |= INDEXTOSTATEIMAGEMASK(1);
            Redraw(w);
            return previous;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE: return extended_;
        case LVM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!Valid(index) || !r)
                return FALSE;
            const LONG code = r->left;
            const ListViewLayout layout = ItemLayout(w);
            *r = ItemRect(layout, index);
            if (code == LVIR_LABEL)
                *r = LabelRect(*r);
            return TRUE;
        }
        case LVM_HITTEST: {
            auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
            if (!info)
                return -1;
            info->iItem = RowAt(w, info->pt);
            info->iSubItem = 0;
            info->flags = info->iItem >= 0 ? LVHT_ONITEM : LVHT_NOWHERE;
            return info->iItem;
        }
        case LVM_ENSUREVISIBLE:
            if (!Valid(index))
                return FALSE;
            EnsureVisible(w, index);
            return TRUE;
        case LVM_GETTOPINDEX: return top_;
        case LVM_GETCOUNTPERPAGE: {
            const ListViewLayout layout = ItemLayout(w);
            return layout.PageLines() * layout.perLine;
        }
        case LVM_GETHEADERHEIGHT: return HeaderHeight(w);
        case LVM_SETSORTMARK:
            sortColumn_ = static_cast<int>(static_cast<INT_PTR>(wParam));
            sortAscending_ = lParam != 0;
            Redraw(w);
            return TRUE;
        case LVM_GETSORTMARK:
            if (int* ascending = reinterpret_cast<int*>(lParam))
                *ascending = sortAscending_ ? 1 : 0;
            return sortColumn_;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN: Press(w, message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
        // The press asked for the context menu already; the release asks for none.
        case WM_RBUTTONUP: return 0;
        case WM_MOUSEMOVE:
            if (wParam & MK_LBUTTON)
                MaybeBeginDrag(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            else
                dragRow_ = -1;
            return DefaultProc(w, message, wParam, lParam);
        case WM_LBUTTONUP:
            dragRow_ = -1;
            return DefaultProc(w, message, wParam, lParam);
        case WM_LBUTTONDBLCLK: {
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            NotifyActivate(w, NM_DBLCLK, RowAt(w, p), p);
            return 0;
        }
        case WM_MOUSEWHEEL:
            Scroll(w, top_ - 3 * (static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA));
            return 0;
        case WM_VSCROLL: ScrollBy(w, LOWORD(wParam), HIWORD(wParam)); return 0;
        case WM_SIZE: {
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            SyncBar(w);
            return r;
        }
        case WM_KEYDOWN: return Key(w, static_cast<UINT>(wParam)) ? 0 : DefaultProc(w, message, wParam, lParam);
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_CONTEXTMENU: // unhandled by the list's own object: its parent may show one
            return ::SendMessage(w.parent, WM_CONTEXTMENU, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Redraw(w);
            return DefaultProc(w, message, wParam, lParam);
        case WM_SETFONT: {
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            TextsChanged(w);
            return r;
        }
        case WM_PAINT: Paint(w); return 0;
        case WM_ERASEBKGND: return 1;
        default: return DefaultProc(w, message, wParam, lParam);
        }
    }

private:
    struct Column {
        std::string title;
        int format = LVCFMT_LEFT;
        int width = 60;
    };
    struct Row {
        std::vector<std::string> texts;
        LPARAM param = 0;
        UINT state = 0;
        int image = -1;
    };

    int Count() const { return static_cast<int>(rows_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    bool Details() const { return view_ == LV_VIEW_DETAILS; }
    bool Checkboxes() const { return Details() && (extended_ & LVS_EX_CHECKBOXES) != 0; }
    static constexpr UINT kStateBits = LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK;

    // The check box of a row: a square at the left of its first cell.
    RECT CheckRect(const RECT& rowRect) const
    {
        const int side = std::min<int>(kCheckSide, rowRect.bottom - rowRect.top);
        const int top = rowRect.top + (rowRect.bottom - rowRect.top - side) / 2;
        return RECT{rowRect.left + 2, top, rowRect.left + 2 + side, top + side};
    }
    void ToggleCheck(WindowRecord& w, int row)
    {
        const UINT checked = (rows_[static_cast<size_t>(row)].state >> 12) == 2;
        SetBits(w, row, INDEXTOSTATEIMAGEMASK(checked ? 1 : 2), LVIS_STATEIMAGEMASK);
    }
    void Redraw(const WindowRecord& w) const
    {
        SyncBar(w);
        ::InvalidateRect(w.hwnd, nullptr, TRUE);
    }

    // The bar's strip is kept free while the lines overflow the page.
    void SyncBar(const WindowRecord& w) const
    {
        const ListViewLayout layout = LayoutFor(w, true);
        const int lines = layout.LineCount(Count());
        const int page = std::max(layout.PageLines(), 1);
        RECT strip = ClientRectOf(w);
        strip.left = strip.right - OwnedScrollBar::Width();
        strip.top = Details() ? HeaderHeight(w) : 0;
        bar_.Sync(w.hwnd, view_ != LV_VIEW_LIST && lines > page, strip, lines, page, top_);
    }

    void ScrollBy(WindowRecord& w, UINT code, int track)
    {
        const ListViewLayout layout = ItemLayout(w);
        const int lines = layout.LineCount(Count());
        Scroll(w, OwnedScrollBar::StepTo(code, track, top_, std::max(layout.PageLines(), 1), lines));
    }

    // After a change of the texts or the font: the cells are measured again.
    void TextsChanged(const WindowRecord& w)
    {
        widest_ = -1;
        Redraw(w);
    }

    static void SetText(Row& row, int column, const char* text)
    {
        if (column < 0)
            return;
        if (static_cast<int>(row.texts.size()) <= column)
            row.texts.resize(static_cast<size_t>(column) + 1);
        row.texts[static_cast<size_t>(column)] = text ? text : "";
    }

    static LRESULT CopyText(const Row& row, int column, char* out, int capacity)
    {
        if (!out || capacity <= 0)
            return 0;
        const std::string text = column >= 0 && column < static_cast<int>(row.texts.size())
                                     ? row.texts[static_cast<size_t>(column)]
                                     : std::string();
        const size_t n = std::min(text.size(), static_cast<size_t>(capacity - 1));
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
        return static_cast<LRESULT>(n);
    }

    LRESULT InsertColumn(WindowRecord& w, int index, const LVCOLUMN* column)
    {
        if (!column || index < 0)
            return -1;
        index = std::min(index, static_cast<int>(columns_.size()));
        Column entry;
        if ((column->mask & LVCF_TEXT) && column->pszText)
            entry.title = column->pszText;
        if (column->mask & LVCF_FMT)
            entry.format = column->fmt & 3;
        if ((column->mask & LVCF_WIDTH) && column->cx >= 0)
            entry.width = column->cx;
        columns_.insert(columns_.begin() + index, entry);
        for (Row& row : rows_)
            if (index < static_cast<int>(row.texts.size()))
                row.texts.insert(row.texts.begin() + index, std::string());
        TextsChanged(w);
        return index;
    }

    LRESULT InsertRow(WindowRecord& w, const LVITEM* item)
    {
        if (!item || item->iItem < 0)
            return -1;
        const int index = std::min(item->iItem, Count());
        Row row;
        if (item->mask & LVIF_TEXT)
            SetText(row, 0, item->pszText);
        if (item->mask & LVIF_PARAM)
            row.param = item->lParam;
        if (item->mask & LVIF_IMAGE)
            row.image = item->iImage;
        if (item->mask & LVIF_STATE)
            row.state = item->state & item->stateMask & kStateBits;
        if (Checkboxes() && !(row.state & LVIS_STATEIMAGEMASK))
            row.state |= INDEXTOSTATEIMAGEMASK(1);
        rows_.insert(rows_.begin() + index, std::move(row));
        if (anchor_ >= index)
            ++anchor_;
        TextsChanged(w);
        return index;
    }

    LRESULT SetRow(WindowRecord& w, const LVITEM* item)
    {
        if (!item || !Valid(item->iItem))
            return FALSE;
        Row& row = rows_[static_cast<size_t>(item->iItem)];
        if (item->mask & LVIF_TEXT)
            SetText(row, item->iSubItem, item->pszText);
        if (item->mask & LVIF_PARAM)
            row.param = item->lParam;
        if ((item->mask & LVIF_IMAGE) && item->iSubItem == 0)
            row.image = item->iImage;
        if (item->mask & LVIF_STATE)
            ChangeState(w, item->iItem, item->state, item->stateMask);
        TextsChanged(w);
        return TRUE;
    }

    LRESULT GetRow(LVITEM* item) const
    {
        if (!item || !Valid(item->iItem))
            return FALSE;
        const Row& row = rows_[static_cast<size_t>(item->iItem)];
        if (item->mask & LVIF_TEXT)
            CopyText(row, item->iSubItem, item->pszText, item->cchTextMax);
        if (item->mask & LVIF_PARAM)
            item->lParam = row.param;
        if (item->mask & LVIF_IMAGE)
            item->iImage = row.image;
        if (item->mask & LVIF_STATE)
            item->state = row.state & item->stateMask;
        return TRUE;
    }

    LRESULT DeleteRow(WindowRecord& w, int index)
    {
        if (!Valid(index))
            return FALSE;
        rows_.erase(rows_.begin() + index);
        if (anchor_ == index)
            anchor_ = -1;
        else if (anchor_ > index)
            --anchor_;
        top_ = std::min(top_, std::max(Count() - 1, 0));
        TextsChanged(w);
        return TRUE;
    }

    LRESULT NextRow(int after, UINT flags) const
    {
        const UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
        for (int i = std::max(after + 1, 0); i < Count(); ++i)
            if ((rows_[static_cast<size_t>(i)].state & wanted) == wanted)
                return i;
        return -1;
    }

    // Sets the row's state bits under the mask; one focused row at most and,
    // with LVS_SINGLESEL, one selected row. Each changed row is reported.
    void ChangeState(WindowRecord& w, int index, UINT state, UINT mask)
    {
        mask &= kStateBits;
        const HWND hwnd = w.hwnd;
        if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
            for (int i = 0; i < Count(); ++i)
                if (i != index)
                    SetBits(w, i, 0, LVIS_FOCUSED);
        if ((w.style & LVS_SINGLESEL) && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED))
            for (int i = 0; i < Count(); ++i)
                if (i != index)
                    SetBits(w, i, 0, LVIS_SELECTED);
        if (::IsWindow(hwnd) && Valid(index))
            SetBits(w, index, state, mask);
    }

    void SetBits(WindowRecord& w, int index, UINT state, UINT mask)
    {
        Row& row = rows_[static_cast<size_t>(index)];
        const UINT old = row.state;
        row.state = (old & ~mask) | (state & mask);
        if (row.state == old)
            return;
        Redraw(w);
        NMLISTVIEW note{{w.hwnd, w.id, LVN_ITEMCHANGED}, index, 0, row.state, old, LVIF_STATE, {0, 0}, row.param};
        ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&note));
    }

    HFONT Font(const WindowRecord& w) const
    {
        return w.font ? w.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }

    // What a column needs to show every cell (and its title) whole: the text
    // between the paddings the painting leaves, after the image in the first.
    int MeasuredWidth(const WindowRecord& w, int column, bool withTitle) const
    {
        const HDC dc = GetDC(w.hwnd);
        const HGDIOBJ old = SelectObject(dc, Font(w));
        auto extent = [dc](const std::string& text) {
            SIZE size{0, 0};
            GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
            return static_cast<int>(size.cx);
        };
        const auto at = static_cast<size_t>(column);
        int cells = 0;
        for (const Row& row : rows_)
            if (at < row.texts.size())
                cells = std::max(cells, extent(row.texts[at]));
        if (column == 0 && smallImages_)
            cells += 2 + ImageSize().cx;
        const int title = withTitle ? extent(columns_[at].title) : 0;
        SelectObject(dc, old);
        ReleaseDC(w.hwnd, dc);
        return std::max(cells, title) + 2 * kTextPad + 1;
    }

    int LineHeight(const WindowRecord& w) const
    {
        const HDC dc = GetDC(w.hwnd);
        const HGDIOBJ old = SelectObject(dc, Font(w));
        SIZE size{0, 0};
        GetTextExtentPoint32(dc, "Ag", 2, &size);
        SelectObject(dc, old);
        ReleaseDC(w.hwnd, dc);
        return static_cast<int>(size.cy);
    }

    // The large images in the icon view, the small ones in the others.
    HIMAGELIST Images() const { return view_ == LV_VIEW_ICON ? largeImages_ : smallImages_; }
    SIZE ImageSize() const
    {
        int width = 0, height = 0;
        if (const HIMAGELIST images = Images())
            ImageList_GetIconSize(images, &width, &height);
        return SIZE{width, height};
    }
    int RowHeight(const WindowRecord& w) const
    {
        return std::max(LineHeight(w) + 3, static_cast<int>(ImageSize().cy) + 1);
    }
    int HeaderHeight(const WindowRecord& w) const { return LineHeight(w) + 6; }

    // The widest first text, measured once after each change of the texts.
    int WidestText(const WindowRecord& w) const
    {
        if (widest_ >= 0)
            return widest_;
        const HDC dc = GetDC(w.hwnd);
        const HGDIOBJ old = SelectObject(dc, Font(w));
        int widest = 0;
        for (const Row& row : rows_) {
            SIZE size{0, 0};
            if (!row.texts.empty())
                GetTextExtentPoint32(dc, row.texts[0].c_str(), static_cast<int>(row.texts[0].size()), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
        SelectObject(dc, old);
        ReleaseDC(w.hwnd, dc);
        widest_ = widest;
        return widest_;
    }

    ListViewLayout ItemLayout(const WindowRecord& w) const { return LayoutFor(w, bar_.Shown()); }

    ListViewLayout LayoutFor(const WindowRecord& w, bool barStrip) const
    {
        ListViewLayout layout;
        layout.view = view_;
        layout.client = ClientRectOf(w);
        if (barStrip && view_ != LV_VIEW_LIST)
            layout.client.right = std::max<LONG>(layout.client.left, layout.client.right - OwnedScrollBar::Width());
        const SIZE image = ImageSize();
        switch (view_) {
        case LV_VIEW_ICON:
            layout.cell = SIZE{std::max<LONG>(image.cx + 2 * kTextPad, kIconCellWidth),
                               image.cy + LineHeight(w) + 3 * kTextPad};
            break;
        case LV_VIEW_SMALLICON:
        case LV_VIEW_LIST:
            layout.cell = SIZE{std::min(WidestText(w), kWidestTextCell) + image.cx + 3 * kTextPad, RowHeight(w)};
            layout.columns = view_ == LV_VIEW_LIST;
            break;
        default: {
            layout.header = HeaderHeight(w);
            int width = 0;
            for (const Column& c : columns_)
                width += c.width;
            layout.cell = SIZE{std::max(width, static_cast<int>(layout.client.right)), RowHeight(w)};
            break;
        }
        }
        layout.perLine = ItemsPerLine(view_, layout.client, layout.header, layout.cell);
        return layout;
    }

    RECT ItemRect(const ListViewLayout& layout, int index) const { return layout.ItemCell(index, top_); }

    // The part of an item's cell that holds its text.
    RECT LabelRect(RECT cell) const
    {
        const SIZE image = ImageSize();
        if (view_ == LV_VIEW_DETAILS) {
            if (!columns_.empty())
                cell.right = cell.left + columns_[0].width;
        } else if (view_ == LV_VIEW_ICON) {
            cell.top += kTextPad + image.cy;
        } else {
            cell.left += 2 + image.cx;
        }
        return cell;
    }

    int RowAt(const WindowRecord& w, POINT p) const { return ItemLayout(w).ItemAt(p, top_, Count()); }

    void Scroll(WindowRecord& w, int top)
    {
        const ListViewLayout layout = ItemLayout(w);
        const int lines = layout.LineCount(Count());
        top = std::clamp(top, 0, std::max(lines - layout.PageLines(), 0));
        if (top != top_) {
            top_ = top;
            Redraw(w);
        }
    }

    void EnsureVisible(WindowRecord& w, int index)
    {
        const ListViewLayout layout = ItemLayout(w);
        const int page = std::max(layout.PageLines(), 1);
        const int line = layout.LineOf(index);
        if (line < top_)
            Scroll(w, line);
        else if (line >= top_ + page)
            Scroll(w, line - page + 1);
    }

    void NotifyActivate(const WindowRecord& w, UINT code, int row, POINT p) const
    {
        NMITEMACTIVATE note{{w.hwnd, w.id, code}, row, 0, 0, 0, 0, p, 0, 0};
        ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&note));
    }

    // Selects only the row (none for -1) and focuses it.
    void SelectOnly(WindowRecord& w, int row)
    {
        const HWND hwnd = w.hwnd;
        for (int i = 0; i < Count() && ::IsWindow(hwnd); ++i)
            if (i != row)
                SetBits(w, i, 0, LVIS_SELECTED);
        if (row >= 0 && ::IsWindow(hwnd) && Valid(row))
            ChangeState(w, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        anchor_ = row;
    }

    void Press(WindowRecord& w, UINT message, POINT p)
    {
        const HWND hwnd = w.hwnd;
        ::SetFocus(hwnd);
        if (Details() && p.y < HeaderHeight(w)) {
            if (message == WM_LBUTTONDOWN && !(w.style & LVS_NOSORTHEADER))
                ClickColumn(w, p);
            return;
        }
        const int row = RowAt(w, p);
        if (message == WM_LBUTTONDOWN && row >= 0 && Checkboxes()) {
            const RECT box = CheckRect(ItemRect(ItemLayout(w), row));
            if (p.x >= box.left && p.x < box.right) {
                ToggleCheck(w, row);
                return;
            }
        }
        const bool single = (w.style & LVS_SINGLESEL) != 0;
        if (message == WM_RBUTTONDOWN) {
            if (row < 0 || !(rows_[static_cast<size_t>(row)].state & LVIS_SELECTED))
                SelectOnly(w, row);
            if (!::IsWindow(hwnd))
                return;
            NotifyActivate(w, NM_RCLICK, row, p);
            if (!::IsWindow(hwnd))
                return;
            POINT screen = p;
            ::ClientToScreen(hwnd, &screen);
            ::SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(screen.x, screen.y));
            return;
        }
        if (row >= 0 && !single && (::GetKeyState(VK_SHIFT) & 0x8000) && Valid(anchor_)) {
            const int from = std::min(anchor_, row);
            const int to = std::max(anchor_, row);
            for (int i = 0; i < Count() && ::IsWindow(hwnd); ++i)
                SetBits(w, i, i >= from && i <= to ? LVIS_SELECTED : 0, LVIS_SELECTED);
            if (::IsWindow(hwnd))
                ChangeState(w, row, LVIS_FOCUSED, LVIS_FOCUSED);
        } else if (row >= 0 && !single && (::GetKeyState(VK_CONTROL) & 0x8000)) {
            const UINT selected = rows_[static_cast<size_t>(row)].state & LVIS_SELECTED;
            ChangeState(w, row, (selected ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            anchor_ = row;
        } else {
            SelectOnly(w, row);
        }
        if (::IsWindow(hwnd))
            NotifyActivate(w, NM_CLICK, row, p);
        // A press on a row may become a drag of it.
        dragRow_ = message == WM_LBUTTONDOWN ? row : -1;
        dragFrom_ = p;
    }

    // LVN_BEGINDRAG once the pointer moved a few pixels with the button held.
    void MaybeBeginDrag(const WindowRecord& w, POINT p)
    {
        if (dragRow_ < 0 || !Valid(dragRow_))
            return;
        if (std::abs(p.x - dragFrom_.x) <= kDragDistance && std::abs(p.y - dragFrom_.y) <= kDragDistance)
            return;
        const int row = dragRow_;
        dragRow_ = -1;
        NMLISTVIEW note{{w.hwnd, w.id, LVN_BEGINDRAG}, row, 0, 0, 0, 0, dragFrom_, rows_[static_cast<size_t>(row)].param};
        ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&note));
    }

    void ClickColumn(const WindowRecord& w, POINT p) const
    {
        int x = 0;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            x += columns_[c].width;
            if (p.x < x) {
                NMLISTVIEW note{{w.hwnd, w.id, LVN_COLUMNCLICK}, -1, static_cast<int>(c), 0, 0, 0, p, 0};
                ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&note));
                return;
            }
        }
    }

    bool Key(WindowRecord& w, UINT key)
    {
        const int focused = static_cast<int>(NextRow(-1, LVNI_FOCUSED));
        if (key == VK_SPACE && Checkboxes()) {
            if (Valid(focused))
                ToggleCheck(w, focused);
            return true;
        }
        switch (key) {
        case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT:
        case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT: break;
        default: return false;
        }
        const int target = ItemLayout(w).Step(focused, key, Count());
        if (target == -2)
            return false;
        if (Valid(target)) {
            SelectOnly(w, target);
            if (::IsWindow(w.hwnd))
                EnsureVisible(w, target);
        }
        return true;
    }

    void Paint(WindowRecord& w) const
    {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(w.hwnd, &ps);
        const RECT client = ClientRectOf(w);
        FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
        const HGDIOBJ old = SelectObject(dc, Font(w));
        SetBkMode(dc, TRANSPARENT);
        if (Details())
            PaintHeader(w, dc, client);

        const ListViewLayout layout = ItemLayout(w);
        const bool focused = ::GetFocus() == w.hwnd;
        const bool showSelection = focused || (w.style & LVS_SHOWSELALWAYS);
        for (int i = std::max(top_ * layout.perLine, 0); i < Count(); ++i) {
            const RECT cell = ItemRect(layout, i);
            if (cell.top >= client.bottom || cell.left >= client.right)
                break;
            const Row& row = rows_[static_cast<size_t>(i)];
            const bool selected = showSelection && (row.state & LVIS_SELECTED);
            if (Details())
                PaintRow(dc, row, cell, selected, focused);
            else
                PaintItem(dc, row, cell, selected, focused);
            if (focused && (row.state & LVIS_FOCUSED))
                DrawFocusRect(dc, &cell);
        }
        SelectObject(dc, old);
        EndPaint(w.hwnd, &ps);
    }

    // Ascending points down, descending up.
    void PaintSortMark(HDC dc, int x, int e) const
    {
        const POINT down[3] = {{x + 10, e + 2}, {x + 7, e - 2}, {x + 14, e - 2}};
        const POINT up[3] = {{x + 10, e - 4}, {x + 6, e + 1}, {x + 15, e + 1}};
        const HBRUSH brush = CreateSolidBrush(RGB(41, 49, 99));
        const HPEN pen = CreatePen(PS_SOLID, 1, RGB(41, 49, 99));
        const HGDIOBJ oldBrush = SelectObject(dc, brush);
        const HGDIOBJ oldPen = SelectObject(dc, pen);
        Polygon(dc, sortAscending_ ? down : up, 3);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }

    void PaintHeader(const WindowRecord& w, HDC dc, const RECT& client) const
    {
        const int header = HeaderHeight(w);
        int x = 0;
        for (size_t i = 0; i < columns_.size(); ++i) {
            const Column& c = columns_[i];
            const bool sorted = static_cast<int>(i) == sortColumn_;
            RECT cell{x, 0, x + c.width, header};
            FillRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
            DrawEdge(dc, &cell, EDGE_RAISED, BF_RECT);
            SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
            // The sorted column leaves room for its mark right of the text.
            RECT text{cell.left + kTextPad, cell.top, cell.right - (sorted ? 4 : 1) * kTextPad, cell.bottom};
            int textEnd = text.left;
            if (text.right > text.left) {
                DrawText(dc, c.title.c_str(), static_cast<int>(c.title.size()), &text,
                         DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
                SIZE extent{0, 0};
                GetTextExtentPoint32(dc, c.title.c_str(), static_cast<int>(c.title.size()), &extent);
                textEnd = std::min(text.left + static_cast<int>(extent.cx), static_cast<int>(text.right));
            }
            if (sorted)
                PaintSortMark(dc, textEnd, header / 2);
            x += c.width;
        }
        if (x < client.right) {
            RECT rest{x, 0, client.right, header};
            FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
            DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
        }
    }

    void PaintRow(HDC dc, const Row& row, const RECT& rowRect, bool selected, bool focused) const
    {
        const bool fullRow = (extended_ & LVS_EX_FULLROWSELECT) != 0;
        if (selected) {
            RECT band = rowRect;
            if (!fullRow && !columns_.empty())
                band.right = columns_[0].width;
            FillRect(dc, &band, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        }
        int cellX = 0;
        int lead = 0; // the check box before the first cell's image and text
        for (size_t c = 0; c < columns_.size(); ++c) {
            const Column& column = columns_[c];
            const bool lit = selected && (fullRow || c == 0);
            SetTextColor(dc, GetSysColor(lit && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            RECT text{cellX + kTextPad, rowRect.top, cellX + column.width - kTextPad, rowRect.bottom};
            if (c == 0 && Checkboxes()) {
                RECT box = CheckRect(rowRect);
                FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
                DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
                if ((row.state >> 12) == 2)
                    PaintTick(dc, box);
                lead = box.right - rowRect.left;
                text.left = cellX + lead + kTextPad;
            }
            if (c == 0 && smallImages_) {
                // The first cell's image, then its text.
                const SIZE image = ImageSize();
                if (row.image >= 0)
                    ImageList_Draw(smallImages_, row.image, dc, cellX + lead + 2,
                                   rowRect.top + (rowRect.bottom - rowRect.top - image.cy) / 2, ILD_TRANSPARENT);
                text.left = cellX + lead + 2 + image.cx + kTextPad;
            }
            const std::string& value = c < row.texts.size() ? row.texts[c] : std::string();
            const int format = c == 0 ? LVCFMT_LEFT : column.format;
            const UINT align = format == LVCFMT_RIGHT ? DT_RIGHT : format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
            DrawText(dc, value.c_str(), static_cast<int>(value.size()), &text,
                     align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            cellX += column.width;
        }
    }

    static void PaintTick(HDC dc, const RECT& box)
    {
        const HGDIOBJ pen = SelectObject(dc, GetStockObject(BLACK_PEN));
        const int x = box.left + 3;
        const int y = box.top + (box.bottom - box.top) / 2;
        for (int d = 0; d < 2; ++d) {
            MoveToEx(dc, x, y - 1 + d, nullptr);
            LineTo(dc, x + 2, y + 1 + d);
            LineTo(dc, box.right - 3, box.top + 3 + d);
        }
        SelectObject(dc, pen);
    }

    // An icon above its text, or a small image before it.
    void PaintItem(HDC dc, const Row& row, const RECT& cell, bool selected, bool focused) const
    {
        const HIMAGELIST images = Images();
        const SIZE image = ImageSize();
        if (images && row.image >= 0) {
            const bool icon = view_ == LV_VIEW_ICON;
            const int x = icon ? cell.left + (cell.right - cell.left - image.cx) / 2 : cell.left + 2;
            const int y = icon ? cell.top + kTextPad : cell.top + (cell.bottom - cell.top - image.cy) / 2;
            ImageList_Draw(images, row.image, dc, x, y, ILD_TRANSPARENT);
        }
        RECT label = LabelRect(cell);
        if (selected)
            FillRect(dc, &label, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        label.left += kTextPad / 2;
        label.right -= kTextPad / 2;
        const std::string& text = row.texts.empty() ? std::string() : row.texts[0];
        const UINT align = view_ == LV_VIEW_ICON ? DT_CENTER : DT_LEFT;
        DrawText(dc, text.c_str(), static_cast<int>(text.size()), &label,
                 align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    DWORD extended_ = 0;
    int top_ = 0;
    mutable OwnedScrollBar bar_;
    int anchor_ = -1;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    HIMAGELIST smallImages_ = nullptr;
    HIMAGELIST largeImages_ = nullptr;
    int view_ = LV_VIEW_DETAILS;
    mutable int widest_ = -1;
    int dragRow_ = -1;
    POINT dragFrom_{0, 0};
};

} // namespace

std::unique_ptr<WindowClass> MakeListViewClass()
{
    return std::make_unique<ListViewClass>();
}

} // namespace winui::detail

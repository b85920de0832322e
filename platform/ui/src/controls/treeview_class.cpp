// Tree views drawn with the window's font: one row per visible item, indented
// by its depth, with a button box for items that have children, the item's
// image from the normal image list and its text. The wheel and a vertical
// scroll bar (shown while the rows do not all fit) scroll; the caret keys move
// the selection and open and close items.
#include "ControlClasses.h"
#include "OwnedScrollBar.h"
#include "TreeLabelEdit.h"
#include "../Messages.h"
#include "../WindowRecord.h"

#include "winui/TreeCtrl.h"
#include "winui/WinGdi.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace winui::detail {
namespace {

constexpr int kIndent = 19;
constexpr int kImageGap = 3;
constexpr COLORREF kDefaultColour = CLR_DEFAULT;

class TreeViewClass : public WindowClass {
public:
    std::unique_ptr<CWnd> MakeObject() const override { return std::make_unique<CTreeCtrl>(); }

    LRESULT Proc(WindowRecord& w, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case TVM_INSERTITEM: return reinterpret_cast<LRESULT>(Insert(w, reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
        case TVM_DELETEITEM: return Delete(w, Handle(lParam)) ? TRUE : FALSE;
        case TVM_EXPAND: return Expand(w, Find(Handle(lParam)), static_cast<UINT>(wParam), TVC_UNKNOWN) ? TRUE : FALSE;
        case TVM_GETCOUNT: return static_cast<LRESULT>(nodes_.size());
        case TVM_GETINDENT: return kIndent;
        case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(images_);
        case TVM_SETIMAGELIST: {
            HIMAGELIST previous = images_;
            images_ = reinterpret_cast<HIMAGELIST>(lParam);
            Redraw(w);
            return reinterpret_cast<LRESULT>(previous);
        }
        case TVM_GETNEXTITEM: return reinterpret_cast<LRESULT>(Next(Handle(lParam), static_cast<UINT>(wParam)));
        case TVM_SELECTITEM:
            if (wParam != TVGN_CARET && wParam != TVGN_FIRSTVISIBLE)
                return FALSE;
            if (wParam == TVGN_FIRSTVISIBLE) {
                Node* node = Find(Handle(lParam));
                if (!node)
                    return FALSE;
                Scroll(w, RowOf(node));
                return TRUE;
            }
            return Select(w, Find(Handle(lParam)), TVC_UNKNOWN) ? TRUE : FALSE;
        case TVM_GETITEM: return GetItem(reinterpret_cast<TVITEM*>(lParam)) ? TRUE : FALSE;
        case TVM_SETITEM: return SetItem(w, reinterpret_cast<const TVITEM*>(lParam)) ? TRUE : FALSE;
        case TVM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r)
                return FALSE;
            HTREEITEM handle = nullptr;
            std::memcpy(&handle, r, sizeof handle);
            const Node* node = Find(handle);
            const int row = node ? RowOf(node) : -1;
            if (row < 0)
                return FALSE;
            *r = wParam ? LabelRect(w, node, row) : RowRect(w, row);
            return TRUE;
        }
        case TVM_GETVISIBLECOUNT: return PageRows(w);
        case TVM_HITTEST: {
            auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
            if (!info)
                return 0;
            info->hItem = HitTest(w, info->pt, &info->flags);
            return reinterpret_cast<LRESULT>(info->hItem);
        }
        case TVM_ENSUREVISIBLE: {
            Node* node = Find(Handle(lParam));
            if (!node)
                return FALSE;
            MakeVisible(w, node);
            return TRUE;
        }
        case TVM_EDITLABEL: return reinterpret_cast<LRESULT>(EditLabel(w, Find(Handle(lParam))));
        case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(IsTreeLabelEditOpen(editor_) ? editor_ : nullptr);
        case TVM_ENDEDITLABELNOW:
            if (!IsTreeLabelEditOpen(editor_))
                return FALSE;
            EndTreeLabelEdit(editor_, wParam != 0);
            return TRUE;
        case TVM_SETBKCOLOR: return Swap(w, background_, static_cast<COLORREF>(lParam));
        case TVM_SETTEXTCOLOR: return Swap(w, text_, static_cast<COLORREF>(lParam));
        case WM_LBUTTONDOWN: Press(w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); return 0;
        case WM_LBUTTONDBLCLK: {
            const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            UINT flags = 0;
            Node* node = Find(HitTest(w, p, &flags));
            const HWND hwnd = w.hwnd;
            Notify(w, NM_DBLCLK);
            if (::IsWindow(hwnd) && node && (flags & TVHT_ONITEM) && !node->children.empty())
                Expand(w, node, TVE_TOGGLE, TVC_BYMOUSE);
            return 0;
        }
        case WM_RBUTTONDOWN: Notify(w, NM_RCLICK); return 0;
        case WM_MOUSEWHEEL:
            Scroll(w, top_ - 3 * (static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA));
            return 0;
        case WM_VSCROLL:
            Scroll(w, OwnedScrollBar::StepTo(LOWORD(wParam), HIWORD(wParam), top_, std::max(PageRows(w), 1),
                                             VisibleCount()));
            return 0;
        case WM_SIZE: {
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            SyncBar(w);
            return r;
        }
        case WM_KEYDOWN: return Key(w, static_cast<UINT>(wParam)) ? 0 : DefaultProc(w, message, wParam, lParam);
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            Redraw(w);
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            Notify(w, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
            return r;
        }
        case WM_SETFONT: {
            const LRESULT r = DefaultProc(w, message, wParam, lParam);
            Redraw(w);
            return r;
        }
        case WM_PAINT: Paint(w); return 0;
        case WM_ERASEBKGND: return 1;
        default: return DefaultProc(w, message, wParam, lParam);
        }
    }

private:
    struct Node {
        ULONG_PTR id = 0;
        Node* parent = nullptr;
        std::vector<Node*> children;
        std::string text;
        int image = 0;
        int selectedImage = 0;
        LPARAM param = 0;
        UINT state = 0;
    };

    static HTREEITEM Handle(LPARAM lParam) { return reinterpret_cast<HTREEITEM>(lParam); }
    static HTREEITEM HandleOf(const Node* node) { return node ? reinterpret_cast<HTREEITEM>(node->id) : nullptr; }
    Node* Find(HTREEITEM handle) const
    {
        const auto found = nodes_.find(reinterpret_cast<ULONG_PTR>(handle));
        return found == nodes_.end() ? nullptr : found->second.get();
    }
    std::vector<Node*>& SiblingsOf(Node* node) { return node->parent ? node->parent->children : roots_; }
    void Redraw(const WindowRecord& w) const
    {
        SyncBar(w);
        ::InvalidateRect(w.hwnd, nullptr, TRUE);
    }

    void SyncBar(const WindowRecord& w) const
    {
        const int rows = VisibleCount();
        const int page = std::max(PageRows(w), 1);
        RECT strip = ClientRectOf(w);
        strip.left = strip.right - OwnedScrollBar::Width();
        bar_.Sync(w.hwnd, rows > page, strip, rows, page, top_);
    }

    LRESULT Swap(const WindowRecord& w, COLORREF& slot, COLORREF value)
    {
        const COLORREF previous = slot;
        slot = value;
        Redraw(w);
        return static_cast<LRESULT>(previous == kDefaultColour ? static_cast<COLORREF>(-1) : previous);
    }

    HTREEITEM Insert(WindowRecord& w, const TVINSERTSTRUCT* insert)
    {
        if (!insert)
            return nullptr;
        Node* parent = insert->hParent == TVI_ROOT || !insert->hParent ? nullptr : Find(insert->hParent);
        if (insert->hParent && insert->hParent != TVI_ROOT && !parent)
            return nullptr;
        auto node = std::make_unique<Node>();
        node->id = ++lastId_;
        node->parent = parent;
        const TVITEM& item = insert->item;
        if ((item.mask & TVIF_TEXT) && item.pszText)
            node->text = item.pszText;
        if (item.mask & TVIF_IMAGE)
            node->image = item.iImage;
        if (item.mask & TVIF_SELECTEDIMAGE)
            node->selectedImage = item.iSelectedImage;
        if (item.mask & TVIF_PARAM)
            node->param = item.lParam;
        if (item.mask & TVIF_STATE)
            node->state = (item.state & item.stateMask) & ~(TVIS_SELECTED | TVIS_EXPANDED);
        std::vector<Node*>& siblings = parent ? parent->children : roots_;
        auto at = siblings.end();
        if (insert->hInsertAfter == TVI_FIRST) {
            at = siblings.begin();
        } else if (insert->hInsertAfter == TVI_SORT) {
            at = std::find_if(siblings.begin(), siblings.end(),
                              [&](const Node* s) { return strcasecmp(node->text.c_str(), s->text.c_str()) < 0; });
        } else if (insert->hInsertAfter != TVI_LAST) {
            const Node* after = Find(insert->hInsertAfter);
            const auto found = std::find(siblings.begin(), siblings.end(), after);
            if (found != siblings.end())
                at = found + 1;
        }
        Node* raw = node.get();
        siblings.insert(at, raw);
        nodes_.emplace(raw->id, std::move(node));
        Redraw(w);
        return HandleOf(raw);
    }

    void Forget(Node* node)
    {
        for (Node* child : node->children)
            Forget(child);
        if (caret_ == node)
            caret_ = nullptr;
        nodes_.erase(node->id);
    }

    bool Delete(WindowRecord& w, HTREEITEM handle)
    {
        if (handle == TVI_ROOT || !handle) {
            const std::vector<Node*> roots = roots_;
            roots_.clear();
            for (Node* root : roots)
                Forget(root);
            top_ = 0;
            Redraw(w);
            return true;
        }
        Node* node = Find(handle);
        if (!node)
            return false;
        std::vector<Node*>& siblings = SiblingsOf(node);
        siblings.erase(std::find(siblings.begin(), siblings.end(), node));
        Node* parent = node->parent;
        Forget(node);
        if (parent && parent->children.empty())
            parent->state &= ~TVIS_EXPANDED;
        top_ = std::clamp(top_, 0, std::max(VisibleCount() - 1, 0));
        Redraw(w);
        return true;
    }

    TVITEM Describe(const Node* node) const
    {
        TVITEM item{};
        if (!node)
            return item;
        item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        item.hItem = HandleOf(node);
        item.state = node->state | (node == caret_ ? TVIS_SELECTED : 0);
        item.stateMask = 0xFFFF;
        item.iImage = node->image;
        item.iSelectedImage = node->selectedImage;
        item.lParam = node->param;
        item.cChildren = node->children.empty() ? 0 : 1;
        return item;
    }

    // The parent may refuse an expansion or a collapse by answering TRUE.
    bool Expand(WindowRecord& w, Node* node, UINT code, UINT cause)
    {
        if (!node)
            return false;
        const bool expanded = (node->state & TVIS_EXPANDED) != 0;
        const UINT action = (code & TVE_TOGGLE) == TVE_TOGGLE ? (expanded ? TVE_COLLAPSE : TVE_EXPAND) : code & 3;
        if (action != TVE_EXPAND && action != TVE_COLLAPSE)
            return false;
        if ((action == TVE_EXPAND) == expanded)
            return true;
        if (action == TVE_EXPAND && node->children.empty())
            return false;
        const HWND hwnd = w.hwnd;
        const ULONG_PTR id = node->id;
        NMTREEVIEW note{{w.hwnd, w.id, TVN_ITEMEXPANDING}, action, {}, Describe(node), {0, 0}};
        (void)cause;
        if (::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&note)))
            return false;
        if (!::IsWindow(hwnd) || !(node = Find(reinterpret_cast<HTREEITEM>(id))))
            return false;
        if (action == TVE_EXPAND && node->children.empty())
            return false;
        if (action == TVE_EXPAND)
            node->state |= TVIS_EXPANDED;
        else
            node->state &= ~TVIS_EXPANDED;
        if (action == TVE_COLLAPSE && caret_ && IsBelow(caret_, node))
            caret_ = node;
        top_ = std::clamp(top_, 0, std::max(VisibleCount() - 1, 0));
        Redraw(w);
        NMTREEVIEW done{{w.hwnd, w.id, TVN_ITEMEXPANDED}, action, {}, Describe(node), {0, 0}};
        ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&done));
        return true;
    }

    static bool IsBelow(const Node* node, const Node* ancestor)
    {
        for (const Node* p = node->parent; p; p = p->parent)
            if (p == ancestor)
                return true;
        return false;
    }

    bool Select(WindowRecord& w, Node* node, UINT cause)
    {
        if (node == caret_) {
            if (node)
                MakeVisible(w, node);
            return true;
        }
        const TVITEM before = Describe(caret_);
        caret_ = node;
        if (node)
            MakeVisible(w, node);
        Redraw(w);
        NMTREEVIEW note{{w.hwnd, w.id, TVN_SELCHANGED}, cause, before, Describe(node), {0, 0}};
        ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&note));
        return true;
    }

    HWND EditLabel(WindowRecord& w, Node* node)
    {
        if (!node)
            return nullptr;
        if (IsTreeLabelEditOpen(editor_))
            EndTreeLabelEdit(editor_, false);
        if (!(node = Find(HandleOf(node))))
            return nullptr;
        MakeVisible(w, node);
        RECT label = LabelRect(w, node, RowOf(node));
        label.right = std::max(label.right + 20, ClientRectOf(w).right);
        editor_ = BeginTreeLabelEdit(w.hwnd, HandleOf(node), label, node->text, Font(w));
        return editor_;
    }

    bool GetItem(TVITEM* item) const
    {
        if (!item)
            return false;
        const Node* node = Find(item->hItem);
        if (!node)
            return false;
        const UINT mask = item->mask;
        if ((mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
            const std::size_t n = std::min(node->text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
            std::memcpy(item->pszText, node->text.data(), n);
            item->pszText[n] = '\0';
        }
        const TVITEM all = Describe(node);
        if (mask & TVIF_IMAGE)
            item->iImage = all.iImage;
        if (mask & TVIF_SELECTEDIMAGE)
            item->iSelectedImage = all.iSelectedImage;
        if (mask & TVIF_PARAM)
            item->lParam = all.lParam;
        if (mask & TVIF_STATE)
            item->state = all.state & (item->stateMask ? item->stateMask : 0xFFFF);
        if (mask & TVIF_CHILDREN)
            item->cChildren = all.cChildren;
        return true;
    }

    bool SetItem(WindowRecord& w, const TVITEM* item)
    {
        Node* node = item ? Find(item->hItem) : nullptr;
        if (!node)
            return false;
        if ((item->mask & TVIF_TEXT) && item->pszText)
            node->text = item->pszText;
        if (item->mask & TVIF_IMAGE)
            node->image = item->iImage;
        if (item->mask & TVIF_SELECTEDIMAGE)
            node->selectedImage = item->iSelectedImage;
        if (item->mask & TVIF_PARAM)
            node->param = item->lParam;
        if (item->mask & TVIF_STATE) {
            const UINT kept = TVIS_SELECTED | TVIS_EXPANDED;
            node->state = (node->state & (~item->stateMask | kept)) | (item->state & item->stateMask & ~kept);
        }
        Redraw(w);
        return true;
    }

    // The visible items from the first root, in display order.
    void Collect(const std::vector<Node*>& level, int depth, std::vector<std::pair<Node*, int>>& rows) const
    {
        for (Node* node : level) {
            rows.emplace_back(node, depth);
            if (node->state & TVIS_EXPANDED)
                Collect(node->children, depth + 1, rows);
        }
    }
    std::vector<std::pair<Node*, int>> Rows() const
    {
        std::vector<std::pair<Node*, int>> rows;
        Collect(roots_, 0, rows);
        return rows;
    }
    int VisibleCount() const { return static_cast<int>(Rows().size()); }
    int RowOf(const Node* node) const
    {
        const auto rows = Rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].first == node)
                return static_cast<int>(i);
        return -1;
    }

    HTREEITEM Next(HTREEITEM from, UINT code) const
    {
        Node* node = Find(from);
        switch (code) {
        case TVGN_ROOT: return roots_.empty() ? nullptr : HandleOf(roots_.front());
        case TVGN_CARET: return HandleOf(caret_);
        case TVGN_CHILD:
            if (from == TVI_ROOT || !from)
                return roots_.empty() ? nullptr : HandleOf(roots_.front());
            return node && !node->children.empty() ? HandleOf(node->children.front()) : nullptr;
        case TVGN_PARENT: return node ? HandleOf(node->parent) : nullptr;
        case TVGN_NEXT:
        case TVGN_PREVIOUS: {
            if (!node)
                return nullptr;
            const std::vector<Node*>& siblings = node->parent ? node->parent->children : roots_;
            const auto at = std::find(siblings.begin(), siblings.end(), node);
            if (code == TVGN_NEXT)
                return at + 1 < siblings.end() ? HandleOf(*(at + 1)) : nullptr;
            return at > siblings.begin() ? HandleOf(*(at - 1)) : nullptr;
        }
        case TVGN_FIRSTVISIBLE: {
            const auto rows = Rows();
            return top_ < static_cast<int>(rows.size()) ? HandleOf(rows[static_cast<std::size_t>(top_)].first)
                                                         : nullptr;
        }
        case TVGN_LASTVISIBLE: {
            const auto rows = Rows();
            return rows.empty() ? nullptr : HandleOf(rows.back().first);
        }
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE: {
            const int row = node ? RowOf(node) : -1;
            if (row < 0)
                return nullptr;
            const auto rows = Rows();
            const int target = code == TVGN_NEXTVISIBLE ? row + 1 : row - 1;
            return target >= 0 && target < static_cast<int>(rows.size())
                       ? HandleOf(rows[static_cast<std::size_t>(target)].first)
                       : nullptr;
        }
        default: return nullptr;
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
        int imageHeight = 0, imageWidth = 0;
        if (images_)
            ImageList_GetIconSize(images_, &imageWidth, &imageHeight);
        return std::max(static_cast<int>(size.cy) + 3, imageHeight + 1);
    }
    int PageRows(const WindowRecord& w) const
    {
        const RECT client = ClientRectOf(w);
        return std::max(static_cast<int>(client.bottom) / RowHeight(w), 0);
    }
    RECT RowRect(const WindowRecord& w, int row) const
    {
        const RECT client = ClientRectOf(w);
        const int top = (row - top_) * RowHeight(w);
        return RECT{0, top, client.right, top + RowHeight(w)};
    }
    int Depth(const Node* node) const
    {
        int depth = 0;
        for (const Node* p = node->parent; p; p = p->parent)
            ++depth;
        return depth;
    }
    // The x where the item's button column begins.
    int IndentOf(const WindowRecord& w, const Node* node) const
    {
        const bool rootButtons = (w.style & TVS_LINESATROOT) != 0;
        return (Depth(node) + (rootButtons ? 1 : 0)) * kIndent;
    }
    int ImageWidth() const
    {
        int width = 0, height = 0;
        if (images_)
            ImageList_GetIconSize(images_, &width, &height);
        return images_ ? width + kImageGap : 0;
    }
    RECT LabelRect(const WindowRecord& w, const Node* node, int row) const
    {
        RECT r = RowRect(w, row);
        const HDC dc = GetDC(w.hwnd);
        const HGDIOBJ old = SelectObject(dc, Font(w));
        SIZE size{0, 0};
        GetTextExtentPoint32(dc, node->text.c_str(), static_cast<int>(node->text.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(w.hwnd, dc);
        r.left = IndentOf(w, node) + ImageWidth();
        r.right = r.left + static_cast<int>(size.cx) + 4;
        return r;
    }

    HTREEITEM HitTest(const WindowRecord& w, POINT p, UINT* flags) const
    {
        *flags = TVHT_NOWHERE;
        const RECT client = ClientRectOf(w);
        if (p.y < 0 || p.y >= client.bottom || p.x < 0)
            return nullptr;
        const int row = top_ + p.y / RowHeight(w);
        const auto rows = Rows();
        if (row >= static_cast<int>(rows.size()))
            return nullptr;
        const Node* node = rows[static_cast<std::size_t>(row)].first;
        const int indent = IndentOf(w, node);
        const RECT label = LabelRect(w, node, row);
        if (p.x >= label.right)
            *flags = TVHT_ONITEMRIGHT;
        else if (p.x >= label.left)
            *flags = TVHT_ONITEMLABEL;
        else if (p.x >= indent)
            *flags = TVHT_ONITEMICON;
        else if (p.x >= indent - kIndent && (w.style & TVS_HASBUTTONS) && !node->children.empty())
            *flags = TVHT_ONITEMBUTTON;
        else
            *flags = TVHT_ONITEMINDENT;
        return HandleOf(node);
    }

    void Scroll(WindowRecord& w, int top)
    {
        top = std::clamp(top, 0, std::max(VisibleCount() - PageRows(w), 0));
        if (top != top_) {
            top_ = top;
            Redraw(w);
        }
    }

    void MakeVisible(WindowRecord& w, Node* node)
    {
        for (Node* p = node->parent; p; p = p->parent)
            if (!(p->state & TVIS_EXPANDED) && !p->children.empty())
                p->state |= TVIS_EXPANDED;
        const int row = RowOf(node);
        const int page = std::max(PageRows(w), 1);
        if (row < top_)
            Scroll(w, row);
        else if (row >= top_ + page)
            Scroll(w, row - page + 1);
        Redraw(w);
    }

    void Notify(const WindowRecord& w, UINT code) const
    {
        NMHDR note{w.hwnd, w.id, code};
        ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&note));
    }

    void Press(WindowRecord& w, POINT p)
    {
        const HWND hwnd = w.hwnd;
        ::SetFocus(hwnd);
        UINT flags = 0;
        Node* node = Find(HitTest(w, p, &flags));
        Notify(w, NM_CLICK);
        if (!::IsWindow(hwnd) || !node || !(node = Find(HitTest(w, p, &flags))))
            return;
        if (flags & TVHT_ONITEMBUTTON)
            Expand(w, node, TVE_TOGGLE, TVC_BYMOUSE);
        else if (flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT))
            Select(w, node, TVC_BYMOUSE);
    }

    bool Key(WindowRecord& w, UINT key)
    {
        NMTVKEYDOWN note{{w.hwnd, w.id, TVN_KEYDOWN}, static_cast<WORD>(key), 0};
        const HWND hwnd = w.hwnd;
        ::SendMessage(w.parent, WM_NOTIFY, w.id, reinterpret_cast<LPARAM>(&note));
        if (!::IsWindow(hwnd))
            return true;
        const auto rows = Rows();
        const int row = caret_ ? RowOf(caret_) : -1;
        auto selectRow = [&](int target) {
            if (target >= 0 && target < static_cast<int>(rows.size()))
                Select(w, rows[static_cast<std::size_t>(target)].first, TVC_BYKEYBOARD);
        };
        switch (key) {
        case VK_UP: selectRow(row < 0 ? 0 : row - 1); return true;
        case VK_DOWN: selectRow(row + 1); return true;
        case VK_HOME: selectRow(0); return true;
        case VK_END: selectRow(static_cast<int>(rows.size()) - 1); return true;
        case VK_RIGHT:
            if (caret_ && !(caret_->state & TVIS_EXPANDED))
                Expand(w, caret_, TVE_EXPAND, TVC_BYKEYBOARD);
            else if (caret_ && !caret_->children.empty())
                Select(w, caret_->children.front(), TVC_BYKEYBOARD);
            return true;
        case VK_LEFT:
            if (caret_ && (caret_->state & TVIS_EXPANDED))
                Expand(w, caret_, TVE_COLLAPSE, TVC_BYKEYBOARD);
            else if (caret_ && caret_->parent)
                Select(w, caret_->parent, TVC_BYKEYBOARD);
            return true;
        case VK_RETURN: Notify(w, NM_RETURN); return true;
        default: return false;
        }
    }

    void Paint(WindowRecord& w) const
    {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(w.hwnd, &ps);
        const RECT client = ClientRectOf(w);
        const COLORREF back = background_ == kDefaultColour ? GetSysColor(COLOR_WINDOW) : background_;
        const COLORREF fore = text_ == kDefaultColour ? GetSysColor(COLOR_WINDOWTEXT) : text_;
        const HBRUSH backBrush = CreateSolidBrush(back);
        FillRect(dc, &client, backBrush);
        DeleteObject(backBrush);
        const HGDIOBJ oldFont = SelectObject(dc, Font(w));
        SetBkMode(dc, TRANSPARENT);
        const bool focused = ::GetFocus() == w.hwnd;
        const bool showSelection = focused || (w.style & TVS_SHOWSELALWAYS);
        const HPEN linePen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
        const HGDIOBJ oldPen = SelectObject(dc, linePen);
        const auto rows = Rows();
        const int height = RowHeight(w);
        for (int row = top_; row < static_cast<int>(rows.size()); ++row) {
            const RECT rowRect = RowRect(w, row);
            if (rowRect.top >= client.bottom)
                break;
            const Node* node = rows[static_cast<std::size_t>(row)].first;
            const int indent = IndentOf(w, node);
            if ((w.style & TVS_HASBUTTONS) && !node->children.empty() && indent >= kIndent) {
                const int cx = indent - kIndent / 2 - 1;
                const int cy = rowRect.top + height / 2;
                const RECT box{cx - 4, cy - 4, cx + 5, cy + 5};
                const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
                Rectangle(dc, box.left, box.top, box.right, box.bottom);
                SelectObject(dc, oldBrush);
                MoveToEx(dc, cx - 2, cy, nullptr);
                LineTo(dc, cx + 3, cy);
                if (!(node->state & TVIS_EXPANDED)) {
                    MoveToEx(dc, cx, cy - 2, nullptr);
                    LineTo(dc, cx, cy + 3);
                }
            }
            const bool selected = node == caret_;
            if (images_) {
                int iw = 0, ih = 0;
                ImageList_GetIconSize(images_, &iw, &ih);
                ImageList_Draw(images_, selected ? node->selectedImage : node->image, dc, indent,
                               rowRect.top + (height - ih) / 2, ILD_TRANSPARENT);
            }
            const RECT label = LabelRect(w, node, row);
            if (selected && showSelection) {
                FillRect(dc, &label, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
                ::SetTextColor(dc, focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : fore);
            } else {
                ::SetTextColor(dc, fore);
            }
            RECT text{label.left + 2, label.top, label.right, label.bottom};
            DrawText(dc, node->text.c_str(), static_cast<int>(node->text.size()), &text,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            if (selected && focused)
                DrawFocusRect(dc, &label);
        }
        SelectObject(dc, oldPen);
        DeleteObject(linePen);
        SelectObject(dc, oldFont);
        EndPaint(w.hwnd, &ps);
    }

    std::map<ULONG_PTR, std::unique_ptr<Node>> nodes_;
    std::vector<Node*> roots_;
    ULONG_PTR lastId_ = 0;
    Node* caret_ = nullptr;
    HIMAGELIST images_ = nullptr;
    COLORREF background_ = kDefaultColour;
    COLORREF text_ = kDefaultColour;
    int top_ = 0;
    mutable OwnedScrollBar bar_;
    HWND editor_ = nullptr;
};

} // namespace

std::unique_ptr<WindowClass> MakeTreeViewClass()
{
    return std::make_unique<TreeViewClass>();
}

} // namespace winui::detail

#include "shellui/PopupTreeWnd.h"

#include "shellui/WindowUtilities.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::string> SplitAtBackslashes(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t slash = path.find('\\'); slash != std::string::npos; slash = path.find('\\', start)) {
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

} // namespace

LRESULT CPopupTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CTreeCtrl::WindowProc(message, wParam, lParam);
    if (message == WM_PAINT)
        PaintTexts();
    return result;
}

void CPopupTreeCtrl::PaintTexts()
{
    CClientDC dc(this);
    const HDC hdc = dc.GetSafeHdc();
    const HGDIOBJ oldFont = ::SelectObject(hdc, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
    ::SetBkMode(hdc, TRANSPARENT);
    const bool focused = ::GetFocus() == m_hWnd;
    const HTREEITEM selected = GetSelectedItem();
    for (HTREEITEM item = GetFirstVisibleItem(); item; item = GetNextVisibleItem(item)) {
        CRect text;
        if (!GetItemRect(item, &text, TRUE))
            continue;
        COLORREF back = kPopupTreeBackground, fore = RGB(255, 255, 255);
        bool mayGrey = true;
        if (item == selected && focused) {
            back = ::GetSysColor(COLOR_HIGHLIGHT), fore = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        } else if (item == selected) {
            back = ::GetSysColor(COLOR_MENU), fore = ::GetSysColor(COLOR_MENUTEXT);
            mayGrey = false;
        }
        if (mayGrey && grey && GetItemData(item) == 0 && !ItemHasChildren(item))
            fore = kPopupTreeGrey;
        CBrush fill(back);
        dc.FillRect(&text, &fill);
        dc.SetTextColor(fore);
        const std::string label = GetItemText(item);
        CRect at(text.left + 2, text.top + 1, text.right + 2, text.bottom + 1);
        dc.DrawText(label.c_str(), static_cast<int>(label.size()), &at, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    }
    ::SelectObject(hdc, oldFont);
}

BOOL CPopupTreeWnd::Create(const RECT& rect, CWnd* owner, BOOL stayOpen, BOOL noCommand, DWORD style, BOOL notify,
                           BOOL fitOnExpand)
{
    owner_ = owner;
    stayOpen_ = stayOpen;
    noCommand_ = noCommand;
    notify_ = notify;
    fitOnExpand_ = fitOnExpand;
    selectedData_ = static_cast<DWORD_PTR>(-1);
    CRect place(rect);
    if (place.IsRectEmpty())
        place = CRect(0, 0, 100, 200);
    minimum_ = place.Size();
    if ((style & WS_POPUP) && owner)
        owner->ClientToScreen(&place);
    if (!CWnd::CreateEx(0, nullptr, "", style, place.left, place.top, place.Width(), place.Height(),
                        owner ? owner->m_hWnd : nullptr, nullptr))
        return FALSE;
    CRect inside;
    GetClientRect(&inside);
    inside.DeflateRect(2, 2);
    if (inside.IsRectEmpty())
        inside = CRect(2, 2, 2, 2);
    if (!tree_.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                          TVS_FULLROWSELECT,
                      inside, this, kTreeId)) {
        DestroyWindow();
        return FALSE;
    }
    tree_.SetBkColor(kPopupTreeBackground);
    tree_.SetTextColor(RGB(255, 255, 255));
    if (noCommand)
        tree_.grey = FALSE;
    CClientDC dc(&tree_);
    SIZE size{0, 0};
    const HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    ::GetTextExtentPoint32(dc.GetSafeHdc(), "A", 1, &size);
    ::SelectObject(dc.GetSafeHdc(), old);
    if (size.cx > 0)
        charWidth_ = static_cast<int>(size.cx);
    return TRUE;
}

HTREEITEM CPopupTreeWnd::InsertNode(UINT flags, DWORD_PTR data, HTREEITEM parent, const std::string& text,
                                    BOOL expandParent, BOOL reuse, int level, int order)
{
    HTREEITEM after = nullptr;
    switch (order) {
    case kPopupTreeFirst: after = TVI_FIRST; break;
    case kPopupTreeLast: after = TVI_LAST; break;
    case kPopupTreeSorted: after = TVI_SORT; break;
    default: return nullptr;
    }
    const HTREEITEM under = parent ? parent : TVI_ROOT;
    if (reuse)
        for (HTREEITEM child = tree_.GetChildItem(under); child; child = tree_.GetNextSiblingItem(child))
            if (tree_.GetItemText(child) == text)
                return child;
    const DWORD_PTR value = (flags & kPopupTreeNoData) ? 0 : data;
    const HTREEITEM node =
        tree_.InsertItem(TVIF_TEXT | TVIF_PARAM, text.c_str(), 0, 0, 0, 0, static_cast<LPARAM>(value), under, after);
    if (!node)
        return nullptr;
    contentWidth_ = std::max(contentWidth_, static_cast<int>(text.size()) * charWidth_ +
                                                level * static_cast<int>(tree_.GetIndent()) + 5);
    if (expandParent && parent)
        tree_.Expand(parent, TVE_EXPAND);
    if (flags & kPopupTreeSelect)
        tree_.SelectItem(node);
    return node;
}

BOOL CPopupTreeWnd::InsertPath(UINT flags, DWORD_PTR data, const std::string& path, int expandDepth, BOOL reuseLeaf,
                               int order)
{
    std::string whole = path;
    while (!whole.empty() && whole.back() == '\\')
        whole.pop_back();
    if (whole.empty())
        return TRUE;
    const std::vector<std::string> parts = SplitAtBackslashes(whole);
    HTREEITEM parent = nullptr;
    for (std::size_t depth = 0; depth < parts.size(); ++depth) {
        const bool leaf = depth + 1 == parts.size();
        const BOOL expand = expandDepth == -1 || expandDepth >= static_cast<int>(depth);
        parent = InsertNode(leaf ? flags : 0, leaf ? data : 0, parent, parts[depth], expand, leaf ? reuseLeaf : TRUE,
                            static_cast<int>(depth) + 1, order);
        if (!parent)
            return FALSE;
    }
    if (flags & kPopupTreeSelect) {
        selectedPath_ = whole;
        selectedData_ = data;
    }
    return TRUE;
}

void CPopupTreeWnd::MoveOnScreen(CRect rect)
{
    FitRectToScreens(&rect, TRUE, TRUE);
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    Invalidate();
}

void CPopupTreeWnd::FitToContent(BOOL width, BOOL height)
{
    CRect window;
    GetWindowRect(&window);
    if (width)
        window.right = window.left + std::max(::GetSystemMetrics(SM_CXVSCROLL) + contentWidth_ + 4,
                                              static_cast<int>(minimum_.cx));
    if (height) {
        CRect first, last;
        const HTREEITEM lastItem = tree_.GetNextItem(nullptr, TVGN_LASTVISIBLE);
        int content = 0;
        if (tree_.GetItemRect(tree_.GetRootItem(), &first, TRUE) && tree_.GetItemRect(lastItem, &last, TRUE))
            content = last.bottom - first.top;
        window.bottom = window.top + std::max(content + ::GetSystemMetrics(SM_CYHSCROLL) + 4,
                                              static_cast<int>(minimum_.cy));
    }
    MoveOnScreen(window);
}

void CPopupTreeWnd::GrowForExpandedItem(HTREEITEM item)
{
    CRect window;
    GetWindowRect(&window);
    const CRect before = window;
    window.right = std::max(window.right, window.left + ::GetSystemMetrics(SM_CXVSCROLL) + contentWidth_ + 4);
    CRect top, below;
    if (tree_.GetItemRect(item, &top, TRUE)) {
        const HTREEITEM next = tree_.GetNextSiblingItem(item);
        int bottom = top.top;
        if (next && tree_.GetItemRect(next, &below, TRUE))
            bottom = below.top;
        else if (tree_.GetItemRect(tree_.GetNextItem(nullptr, TVGN_LASTVISIBLE), &below, TRUE))
            bottom = below.bottom;
        window.bottom =
            std::max(window.bottom, window.top + bottom - top.top + ::GetSystemMetrics(SM_CYHSCROLL) + 4);
    }
    if (window.left != before.left || window.top != before.top || window.right != before.right ||
        window.bottom != before.bottom)
        MoveOnScreen(window);
}

void CPopupTreeWnd::ResetTree()
{
    if (!tree_.GetRootItem())
        return;
    selectedPath_.clear();
    selectedData_ = static_cast<DWORD_PTR>(-1);
    contentWidth_ = 0;
    tree_.DeleteAllItems();
}

void CPopupTreeWnd::ChooseItem(DWORD_PTR data, BOOL doubleClick)
{
    if (!owner_)
        return;
    if (notify_)
        owner_->SendMessage(UWM_POPUPTREE_CHOSEN, data, doubleClick ? 1 : 0);
    if (!noCommand_ && data != 0) {
        owner_->PostMessage(WM_COMMAND, data, 0);
        ShowWindow(SW_HIDE);
    }
}

BOOL CPopupTreeWnd::OnTreeNotify(const NMHDR& header)
{
    switch (header.code) {
    case NM_KILLFOCUS:
        if (!stayOpen_ && IsWindowVisible())
            ShowWindow(SW_HIDE);
        return TRUE;
    case NM_CLICK:
    case NM_DBLCLK: {
        const HTREEITEM selected = tree_.GetSelectedItem();
        CRect text;
        const DWORD at = ::GetMessagePos();
        CPoint cursor(GET_X_LPARAM(at), GET_Y_LPARAM(at));
        tree_.ScreenToClient(&cursor);
        if (selected && tree_.GetItemRect(selected, &text, TRUE) && text.PtInRect(cursor))
            if (const DWORD_PTR data = tree_.GetItemData(selected))
                ChooseItem(data, header.code == NM_DBLCLK);
        return TRUE;
    }
    case NM_RETURN:
        if (const HTREEITEM selected = tree_.GetSelectedItem())
            if (const DWORD_PTR data = tree_.GetItemData(selected))
                ChooseItem(data, FALSE);
        return TRUE;
    case TVN_SELCHANGED: {
        const auto& note = reinterpret_cast<const NMTREEVIEW&>(header);
        std::string path = tree_.GetItemText(note.itemNew.hItem);
        for (HTREEITEM up = tree_.GetParentItem(note.itemNew.hItem); up; up = tree_.GetParentItem(up))
            path = tree_.GetItemText(up) + "\\" + path;
        selectedPath_ = path;
        selectedData_ = static_cast<DWORD_PTR>(note.itemNew.lParam);
        if (selectedData_ != 0 && note.action == TVC_BYMOUSE)
            ChooseItem(selectedData_, FALSE);
        return TRUE;
    }
    case TVN_ITEMEXPANDED: {
        const auto& note = reinterpret_cast<const NMTREEVIEW&>(header);
        if (note.action == TVE_EXPAND && fitOnExpand_)
            GrowForExpandedItem(note.itemNew.hItem);
        return TRUE;
    }
    default: return FALSE;
    }
}

LRESULT CPopupTreeWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (tree_.m_hWnd)
            tree_.MoveWindow(2, 2, std::max(LOWORD(lParam) - 4, 0), std::max(HIWORD(lParam) - 4, 0));
        return 0;
    case WM_SETFOCUS:
        if (tree_.m_hWnd)
            tree_.SetFocus();
        return 0;
    case WM_ERASEBKGND: {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        CRect clip;
        dc->GetClipBox(&clip);
        CBrush frame(kPopupTreeFrame);
        dc->FillRect(&clip, &frame);
        return TRUE;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (tree_.m_hWnd && header->hwndFrom == tree_.m_hWnd && OnTreeNotify(*header))
            return 0;
        break;
    }
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// A small drop-down window holding a tree, used as a hierarchical picker:
// its owner fills it with backslash-separated paths (a category and an
// effect name), shows it under a button and is told which item was chosen by
// a posted WM_COMMAND with the item's data, by UWM_POPUPTREE_CHOSEN, or both.
// Items without data and without children look disabled and are never chosen.
#pragma once

#include "winui/afxwin.h"

#include <string>

// Sent (not posted) to the owner: wParam the item's data, lParam 1 for a double click.
inline constexpr UINT UWM_POPUPTREE_CHOSEN = 0x720;

// InsertPath and InsertNode flags.
inline constexpr UINT kPopupTreeNoData = 0x1; // the item gets data 0
inline constexpr UINT kPopupTreeSelect = 0x8; // the item is selected
// Orders.
inline constexpr int kPopupTreeFirst = 0;
inline constexpr int kPopupTreeLast = 1;
inline constexpr int kPopupTreeSorted = 2;

inline constexpr COLORREF kPopupTreeBackground = RGB(34, 44, 62);
inline constexpr COLORREF kPopupTreeFrame = RGB(184, 208, 233);
inline constexpr COLORREF kPopupTreeGrey = RGB(160, 160, 160);

// The tree inside: it writes its item texts again, in grey for items that
// cannot be chosen.
class CPopupTreeCtrl : public CTreeCtrl {
public:
    BOOL grey = TRUE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintTexts();
};

class CPopupTreeWnd : public CWnd {
public:
    static constexpr UINT kTreeId = 12420;

    // An empty rectangle becomes (0, 0)-(100, 200); its size is the least the
    // popup ever gets. With WS_POPUP the rectangle is in the owner's client
    // coordinates.
    using CWnd::Create;
    BOOL Create(const RECT& rect, CWnd* owner, BOOL stayOpen, BOOL noCommand, DWORD style, BOOL notify,
                BOOL fitOnExpand);

    // Trailing backslashes are dropped; the components before the last are
    // shared parents. FALSE when a node cannot be added.
    BOOL InsertPath(UINT flags, DWORD_PTR data, const std::string& path, int expandDepth, BOOL reuseLeaf, int order);
    HTREEITEM InsertNode(UINT flags, DWORD_PTR data, HTREEITEM parent, const std::string& text, BOOL expandParent,
                         BOOL reuse, int level, int order);
    void FitToContent(BOOL width, BOOL height);
    void GrowForExpandedItem(HTREEITEM item);
    void ResetTree();
    void ChooseItem(DWORD_PTR data, BOOL doubleClick);

    CPopupTreeCtrl& GetTree() { return tree_; }
    const std::string& GetSelectedPath() const { return selectedPath_; }
    DWORD_PTR GetSelectedData() const { return selectedData_; }
    int GetContentWidth() const { return contentWidth_; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL OnTreeNotify(const NMHDR& header);
    void MoveOnScreen(CRect rect);

    CWnd* owner_ = nullptr;
    CPopupTreeCtrl tree_;
    std::string selectedPath_;
    DWORD_PTR selectedData_ = static_cast<DWORD_PTR>(-1);
    CSize minimum_{100, 200};
    int charWidth_ = 7;
    int contentWidth_ = 0;
    BOOL stayOpen_ = FALSE;
    BOOL noCommand_ = FALSE;
    BOOL notify_ = FALSE;
    BOOL fitOnExpand_ = FALSE;
};

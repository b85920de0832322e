// In-place label edits of tree views. The edit reports its end once: Enter
// and the focus leaving keep the typed text, Escape cancels. The parent's
// TVN_ENDLABELEDIT answer decides whether the item takes the text; the
// parent may open a new edit while it handles the note.
#include "TreeLabelEdit.h"

#include "winui/WinGdi.h"

namespace winui::detail {
namespace {

class TreeLabelEditor : public CEdit {
public:
    TreeLabelEditor(HWND tree, HTREEITEM item) : tree_(tree), item_(item) {}

    bool IsOpen() const { return !finished_; }

    void Finish(bool cancel)
    {
        if (finished_)
            return;
        finished_ = true;
        std::string typed;
        if (m_hWnd)
            GetWindowText(typed);
        NMTVDISPINFO note{};
        note.hdr = {tree_, static_cast<UINT_PTR>(::GetDlgCtrlID(tree_)), TVN_ENDLABELEDIT};
        note.item.mask = TVIF_HANDLE | TVIF_TEXT;
        note.item.hItem = item_;
        note.item.pszText = cancel ? nullptr : typed.data();
        note.item.cchTextMax = static_cast<int>(typed.size() + 1);
        const LRESULT keep = ::SendMessage(::GetParent(tree_), WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note));
        if (!cancel && keep && ::IsWindow(tree_)) {
            TVITEM item{};
            item.mask = TVIF_TEXT;
            item.hItem = item_;
            item.pszText = typed.data();
            ::SendMessage(tree_, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        if (m_hWnd)
            DestroyWindow();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
                Finish(wParam == VK_ESCAPE);
                return 0;
            }
            break;
        case WM_KILLFOCUS: {
            const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
            Finish(false);
            return r;
        }
        case WM_DESTROY: finished_ = true; break; // gone with the tree: nothing more to report
        default: break;
        }
        return CEdit::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override { delete this; }

private:
    HWND tree_;
    HTREEITEM item_;
    bool finished_ = false;
};

TreeLabelEditor* EditorOf(HWND editor)
{
    return dynamic_cast<TreeLabelEditor*>(CWnd::FromHandlePermanent(editor));
}

} // namespace

HWND BeginTreeLabelEdit(HWND tree, HTREEITEM item, const RECT& label, const std::string& text, HFONT font)
{
    std::string shown = text;
    NMTVDISPINFO note{};
    note.hdr = {tree, static_cast<UINT_PTR>(::GetDlgCtrlID(tree)), TVN_BEGINLABELEDIT};
    note.item.mask = TVIF_HANDLE | TVIF_TEXT;
    note.item.hItem = item;
    note.item.pszText = shown.data();
    note.item.cchTextMax = static_cast<int>(shown.size() + 1);
    if (::SendMessage(::GetParent(tree), WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note)) || !::IsWindow(tree))
        return nullptr;
    auto* editor = new TreeLabelEditor(tree, item);
    if (!editor->CreateEx(0, WC_EDIT, text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, label,
                          CWnd::FromHandle(tree), 0)) {
        delete editor;
        return nullptr;
    }
    editor->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    editor->SetFocus();
    editor->SetSel(0, -1);
    return editor->m_hWnd;
}

void EndTreeLabelEdit(HWND editor, bool cancel)
{
    if (TreeLabelEditor* e = EditorOf(editor))
        e->Finish(cancel);
}

bool IsTreeLabelEditOpen(HWND editor)
{
    const TreeLabelEditor* e = EditorOf(editor);
    return e && e->IsOpen();
}

} // namespace winui::detail

// Splitter windows: the mouse wheel and scroll-bar notifications, handed on
// to the panes they are meant for.
#include "Messages.h"

#include "winui/ScrollBar.h"
#include "winui/SplitterWnd.h"

namespace {

// The row or column a coordinate falls in; a bar's gap counts with the pane before it.
int IndexAt(const std::vector<CSplitterWnd::CRowColInfo>& infos, int v)
{
    int index = 0;
    for (size_t i = 1; i < infos.size(); ++i)
        if (infos[i].nStart <= v)
            index = static_cast<int>(i);
    return index;
}

} // namespace

BOOL CSplitterWnd::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // A pane that left the wheel alone passed it up here: it goes on up.
    const MSG* outer = winui::detail::EnclosingMessage();
    if (outer && outer->message == WM_MOUSEWHEEL && ::IsChild(m_hWnd, outer->hwnd))
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    CWnd* target = nullptr;
    for (int row = 0; row < GetRowCount() && target == nullptr; ++row)
        for (int col = 0; col < GetColumnCount() && target == nullptr; ++col)
            if (CWnd* pane = GetPane(row, col)) {
                CRect r;
                pane->GetWindowRect(&r);
                if (pane->IsWindowVisible() && r.PtInRect(pt))
                    target = pane;
            }
    if (target == nullptr)
        target = GetActivePane();
    if (target == nullptr)
        return CWnd::OnMouseWheel(nFlags, zDelta, pt);
    return target->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(nFlags, static_cast<WORD>(zDelta)), MAKELPARAM(pt.x, pt.y))
               ? TRUE
               : FALSE;
}

void CSplitterWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ForwardScroll(WM_HSCROLL, nSBCode, nPos, pScrollBar);
}

void CSplitterWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    ForwardScroll(WM_VSCROLL, nSBCode, nPos, pScrollBar);
}

void CSplitterWnd::ForwardScroll(UINT message, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The message map hands on whatever window sent the message as a scroll
    // bar; cast back, it is that window again.
    const CWnd* sender = reinterpret_cast<const CWnd*>(pScrollBar);
    if (sender == nullptr || sender->m_hWnd == nullptr) {
        Default();
        return;
    }
    CRect r;
    sender->GetWindowRect(&r);
    ScreenToClient(&r);
    const CPoint centre = r.CenterPoint();
    const bool vertical = message == WM_VSCROLL;
    const int index = vertical ? IndexAt(m_rows, centre.y) : IndexAt(m_cols, centre.x);
    const int count = vertical ? GetColumnCount() : GetRowCount();
    for (int other = 0; other < count; ++other) {
        CWnd* pane = vertical ? GetPane(index, other) : GetPane(other, index);
        if (pane != nullptr && pane->m_hWnd != sender->m_hWnd)
            pane->SendMessage(message, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(sender->m_hWnd));
    }
}

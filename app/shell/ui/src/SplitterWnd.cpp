// The program's splitter base.
#include "shellui/SplitterWnd.h"

#include <strings.h>

IMPLEMENT_DYNAMIC(CQVTSplitterWnd, CSplitterWnd)

namespace {

bool IsScrollBarControl(CScrollBar* pScrollBar)
{
    // The message map passes whatever window sent the message as a scroll
    // bar; cast back, it is that window again.
    const CWnd* sender = reinterpret_cast<const CWnd*>(pScrollBar);
    if (sender == nullptr || !::IsWindow(sender->m_hWnd))
        return false;
    char name[16] = {};
    ::GetClassName(sender->m_hWnd, name, static_cast<int>(sizeof name));
    return ::strcasecmp(name, "ScrollBar") == 0;
}

} // namespace

BOOL CQVTSplitterWnd::OnMouseWheel(UINT, short, CPoint)
{
    return FALSE;
}

void CQVTSplitterWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (IsScrollBarControl(pScrollBar))
        CSplitterWnd::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CQVTSplitterWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (IsScrollBarControl(pScrollBar))
        CSplitterWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

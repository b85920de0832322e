// Dock bars: the rows of bars along one edge of a frame, or the single bar
// of a floating frame, and their share of the frame's layout.
#include "winui/ControlBar.h"
#include "winui/FrameWnd.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, &CDockBar::OnSizeParentDock)
END_MESSAGE_MAP()

namespace {

bool Shown(const CControlBar* bar)
{
    return bar->m_hWnd && (bar->GetStyle() & WS_VISIBLE);
}

CSize DockedSize(CControlBar* bar, bool horz)
{
    return bar->CalcDynamicLayout(-1, horz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
}

} // namespace

CDockBar::CDockBar(BOOL bFloating) : m_bFloating(bFloating)
{
    m_bAutoDelete = TRUE;
    SetBorders(0, 0, 0, 0);
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    if (nID == AFX_IDW_DOCKBAR_FLOAT)
        m_bFloating = TRUE;
    const CRect empty;
    return CWnd::Create("AfxDockBar", nullptr, dwStyle & ~CBRS_ALL, empty, pParentWnd, nID);
}

BOOL CDockBar::IsHorz() const
{
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    if (pBar == nullptr || pBar == this)
        return;
    if (pBar->m_pDockBar && pBar->m_pDockBar != this)
        pBar->m_pDockBar->RemoveControlBar(pBar);
    RemoveControlBar(pBar);
    if (::GetParent(pBar->m_hWnd) != m_hWnd)
        ::SetParent(pBar->m_hWnd, m_hWnd);
    pBar->m_pDockBar = this;
    DWORD style = (pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY);
    if (m_bFloating)
        style |= CBRS_FLOATING;
    pBar->m_dwStyle = style;
    if (!m_bFloating)
        pBar->m_uMRUDockID = static_cast<UINT>(GetDlgCtrlID());

    const bool horz = IsHorz() || m_bFloating;
    if (lpRect == nullptr || m_bFloating) {
        pBar->m_nDockPos = 0;
        m_rows.push_back({pBar});
        return;
    }
    CRect r(*lpRect);
    ScreenToClient(&r);
    const int across = horz ? r.top : r.left; // where the rectangle meets the rows
    const int along = horz ? r.left : r.top;
    pBar->m_nDockPos = std::max(0, along);
    // Find the row the rectangle meets, by the rows' current depths.
    int start = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        int depth = 0;
        for (CControlBar* bar : m_rows[i])
            if (Shown(bar)) {
                const CSize s = DockedSize(bar, horz);
                depth = std::max(depth, static_cast<int>(horz ? s.cy : s.cx));
            }
        if (depth == 0)
            continue;
        if (across < start) {
            m_rows.insert(m_rows.begin() + static_cast<long>(i), std::vector<CControlBar*>{pBar});
            return;
        }
        if (across < start + depth) {
            auto& row = m_rows[i];
            auto at = row.begin();
            while (at != row.end() && (*at)->m_nDockPos <= pBar->m_nDockPos)
                ++at;
            row.insert(at, pBar);
            return;
        }
        start += depth;
    }
    m_rows.push_back({pBar});
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar)
{
    BOOL removed = FALSE;
    for (auto row = m_rows.begin(); row != m_rows.end();) {
        const auto before = row->size();
        row->erase(std::remove(row->begin(), row->end(), pBar), row->end());
        removed |= row->size() != before;
        row = row->empty() ? m_rows.erase(row) : row + 1;
    }
    if (removed && pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
    return removed;
}

int CDockBar::LayoutRows(const CRect& area, bool place)
{
    const bool horz = IsHorz() || m_bFloating;
    int offset = 0;
    for (const auto& row : m_rows) {
        int depth = 0;
        for (CControlBar* bar : row)
            if (Shown(bar)) {
                const CSize s = m_bFloating ? bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH) : DockedSize(bar, horz);
                depth = std::max(depth, static_cast<int>(horz ? s.cy : s.cx));
            }
        if (depth == 0)
            continue;
        if (place) {
            int next = 0;
            for (CControlBar* bar : row) {
                if (!Shown(bar))
                    continue;
                const CSize s = m_bFloating ? bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH) : DockedSize(bar, horz);
                const int length = horz ? s.cx : s.cy;
                const int pos = std::max(next, bar->m_nDockPos);
                CRect r = horz ? CRect(area.left + pos, area.top + offset, area.left + pos + length, area.top + offset + depth)
                               : CRect(area.left + offset, area.top + pos, area.left + offset + depth, area.top + pos + length);
                bar->MoveWindow(&r);
                next = pos + length;
            }
        }
        offset += depth;
    }
    return offset;
}

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const int depth = LayoutRows(CRect(), false);
    if (depth == 0)
        return CSize(0, 0);
    if (bHorz)
        return CSize(bStretch ? 32767 : 0, depth);
    return CSize(depth, bStretch ? 32767 : 0);
}

LRESULT CDockBar::OnSizeParentDock(WPARAM, LPARAM lParam)
{
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (m_bFloating || !(GetStyle() & WS_VISIBLE))
        return 0;
    const bool horz = IsHorz();
    const int depth = LayoutRows(CRect(), false);
    CRect rect(layout->rect);
    if (horz) {
        if (m_dwStyle & CBRS_ALIGN_TOP) {
            rect.bottom = rect.top + depth;
            layout->rect.top += depth;
        } else {
            rect.top = rect.bottom - depth;
            layout->rect.bottom -= depth;
        }
    } else {
        if (m_dwStyle & CBRS_ALIGN_LEFT) {
            rect.right = rect.left + depth;
            layout->rect.left += depth;
        } else {
            rect.left = rect.right - depth;
            layout->rect.right -= depth;
        }
    }
    MoveWindow(&rect);
    LayoutRows(CRect(0, 0, rect.Width(), rect.Height()), true);
    return 0;
}

// Dock bars: the rows of bars along one edge of a frame, or the single bar
// of a floating frame, and their share of the frame's layout.
#include "winui/ControlBar.h"
#include "winui/FrameWnd.h"

#include <algorithm>
#include <vector>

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

// Gives the row's free length (or takes its overflow) to the bars that fill
// their row, in proportion to the lengths they ask for; FALSE when none does.
bool ShareRowLength(const std::vector<CControlBar*>& bars, std::vector<int>& lengths, int rowLength)
{
    long long asked = 0, fillersAsked = 0;
    int fillers = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        asked += lengths[i];
        if (bars[i]->FillsDockRow()) {
            fillersAsked += lengths[i];
            ++fillers;
        }
    }
    if (fillers == 0)
        return false;
    const long long free = rowLength - asked;
    long long given = 0;
    int seen = 0;
    for (size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i]->FillsDockRow())
            continue;
        // The last filler takes what rounding left, so the row ends at the edge.
        const long long share = ++seen == fillers ? free - given
                                : fillersAsked > 0 ? free * lengths[i] / fillersAsked
                                                   : free / fillers;
        given += share;
        lengths[i] = static_cast<int>(std::max(0LL, lengths[i] + share));
    }
    return true;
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
    const int rowLength = horz ? area.Width() : area.Height();
    int offset = 0;
    for (const auto& row : m_rows) {
        std::vector<CControlBar*> bars;
        std::vector<int> lengths;
        int depth = 0;
        for (CControlBar* bar : row)
            if (Shown(bar)) {
                const CSize s = m_bFloating ? bar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH) : DockedSize(bar, horz);
                depth = std::max(depth, static_cast<int>(horz ? s.cy : s.cx));
                bars.push_back(bar);
                lengths.push_back(static_cast<int>(horz ? s.cx : s.cy));
            }
        if (depth == 0)
            continue;
        if (place) {
            // A row with bars that fill it is packed from its start; other rows keep their places.
            const bool filled = !m_bFloating && ShareRowLength(bars, lengths, rowLength);
            int next = 0;
            for (size_t i = 0; i < bars.size(); ++i) {
                const int pos = filled ? next : std::max(next, bars[i]->m_nDockPos);
                const int length = lengths[i];
                CRect r = horz ? CRect(area.left + pos, area.top + offset, area.left + pos + length, area.top + offset + depth)
                               : CRect(area.left + offset, area.top + pos, area.left + offset + depth, area.top + pos + length);
                bars[i]->MoveWindow(&r);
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

// Splitter windows: dragging a split bar. While the mouse is held a dark
// line follows it over the panes; the new sizes apply on release.
#include "winui/Cursor.h"
#include "winui/Dc.h"
#include "winui/SplitterWnd.h"

#include <algorithm>

namespace {

// The line that shows where a dragged bar goes: a child window above the
// panes, since the splitter's own surface lies beneath them.
class SplitTracker : public CWnd {
protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_3DDKSHADOW));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SplitTracker, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

std::unique_ptr<CWnd> MakeTracker(CWnd* splitter, const CRect& rect)
{
    auto tracker = std::make_unique<SplitTracker>();
    if (!tracker->CreateEx(0, "AfxSplitterTracker", nullptr, WS_CHILD | WS_VISIBLE | WS_DISABLED, rect, splitter, 0))
        return nullptr;
    ::BringWindowToTop(tracker->m_hWnd);
    return tracker;
}

LPCSTR CursorOver(int rowBar, int colBar)
{
    if (rowBar >= 0 && colBar >= 0)
        return IDC_SIZEALL;
    if (rowBar >= 0)
        return IDC_SIZENS;
    return colBar >= 0 ? IDC_SIZEWE : IDC_ARROW;
}

} // namespace

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    int rowBar = -1, colBar = -1;
    HitTest(point, &rowBar, &colBar);
    if (rowBar < 0 && colBar < 0) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    ::SetCursor(::LoadCursor(nullptr, CursorOver(rowBar, colBar)));
    m_trackRowBar = rowBar;
    m_trackColBar = colBar;
    const CPoint corner(colBar >= 0 ? ColBarRect(colBar).left : 0, rowBar >= 0 ? RowBarRect(rowBar).top : 0);
    m_trackOffset = CPoint(point.x - corner.x, point.y - corner.y);
    m_trackAt = corner;
    if (rowBar >= 0)
        m_rowTracker = MakeTracker(this, RowBarRect(rowBar));
    if (colBar >= 0)
        m_colTracker = MakeTracker(this, ColBarRect(colBar));
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_trackRowBar >= 0 || m_trackColBar >= 0) {
        MoveTrackers(point);
        return;
    }
    int rowBar = -1, colBar = -1;
    HitTest(point, &rowBar, &colBar);
    ::SetCursor(::LoadCursor(nullptr, CursorOver(rowBar, colBar)));
    CWnd::OnMouseMove(nFlags, point);
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_trackRowBar < 0 && m_trackColBar < 0) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    MoveTrackers(point);
    const int rowBar = m_trackRowBar, colBar = m_trackColBar;
    const CPoint at = m_trackAt;
    EndTracking();
    if (rowBar >= 0)
        ApplyTrack(m_rows, rowBar, at.y, m_cySplitterGap);
    if (colBar >= 0)
        ApplyTrack(m_cols, colBar, at.x, m_cxSplitterGap);
    RecalcLayout();
}

void CSplitterWnd::OnCaptureChanged(CWnd* pWnd)
{
    // Losing the mouse to another window abandons the drag.
    if (pWnd == nullptr || pWnd->m_hWnd != m_hWnd)
        EndTracking();
    CWnd::OnCaptureChanged(pWnd);
}

void CSplitterWnd::TrackLimits(const std::vector<CRowColInfo>& infos, int bar, int extent, int gap, int* pLow,
                               int* pHigh) const
{
    const CRowColInfo& before = infos[static_cast<size_t>(bar)];
    const CRowColInfo& after = infos[static_cast<size_t>(bar) + 1];
    int end = after.nStart + after.nCurSize;
    if (static_cast<size_t>(bar) + 2 == infos.size())
        end = std::max(end, extent - kBorder); // the last one may have collapsed
    *pLow = before.nStart;
    *pHigh = std::max(*pLow, end - gap);
}

void CSplitterWnd::MoveTrackers(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    int low = 0, high = 0;
    if (m_trackRowBar >= 0) {
        TrackLimits(m_rows, m_trackRowBar, client.Height(), m_cySplitterGap, &low, &high);
        m_trackAt.y = std::clamp(static_cast<int>(point.y - m_trackOffset.y), low, high);
        if (m_rowTracker)
            m_rowTracker->MoveWindow(0, m_trackAt.y, client.Width(), m_cySplitterGap);
    }
    if (m_trackColBar >= 0) {
        TrackLimits(m_cols, m_trackColBar, client.Width(), m_cxSplitterGap, &low, &high);
        m_trackAt.x = std::clamp(static_cast<int>(point.x - m_trackOffset.x), low, high);
        if (m_colTracker)
            m_colTracker->MoveWindow(m_trackAt.x, 0, m_cxSplitterGap, client.Height());
    }
}

void CSplitterWnd::EndTracking()
{
    // Cleared first: releasing the capture below comes back as a capture change.
    m_trackRowBar = m_trackColBar = -1;
    m_rowTracker.reset();
    m_colTracker.reset();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CSplitterWnd::ApplyTrack(std::vector<CRowColInfo>& infos, int bar, int barStart, int gap)
{
    CRowColInfo& before = infos[static_cast<size_t>(bar)];
    CRowColInfo& after = infos[static_cast<size_t>(bar) + 1];
    const int afterEnd = after.nStart + after.nCurSize;
    before.nIdealSize = std::max(0, barStart - before.nStart);
    // The bars beyond stay where they are; the last pane takes the rest anyway.
    if (static_cast<size_t>(bar) + 2 < infos.size())
        after.nIdealSize = std::max(0, afterEnd - (barStart + gap));
}

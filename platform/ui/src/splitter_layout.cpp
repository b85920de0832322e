// Splitter windows: where the rows, columns and bars lie, and how the bars
// and the panes' borders are drawn.
#include "winui/Dc.h"
#include "winui/SplitterWnd.h"

#include <algorithm>

namespace {

using Info = std::vector<CSplitterWnd::CRowColInfo>;

// Ideal sizes in order inside the outer border, a bar's gap after each but
// the last, which takes the rest; a size below its minimum becomes 0.
void LayOut(Info& infos, int extent, int gap)
{
    const int end = extent - CSplitterWnd::kBorder;
    int pos = CSplitterWnd::kBorder;
    for (size_t i = 0; i < infos.size(); ++i) {
        auto& info = infos[i];
        const int room = std::max(0, end - pos);
        int size = i + 1 == infos.size() ? room : std::clamp(info.nIdealSize, 0, room);
        if (size < info.nMinSize)
            size = 0;
        info.nStart = pos;
        info.nCurSize = size;
        pos += size + gap;
    }
}

int BarStart(const Info& infos, int bar)
{
    return infos[static_cast<size_t>(bar)].nStart + infos[static_cast<size_t>(bar)].nCurSize;
}

} // namespace

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    LayOut(m_rows, client.Height(), m_cySplitterGap);
    LayOut(m_cols, client.Width(), m_cxSplitterGap);
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = 0; col < GetColumnCount(); ++col)
            if (CWnd* pane = GetPane(row, col)) {
                const CRowColInfo& r = m_rows[static_cast<size_t>(row)];
                const CRowColInfo& c = m_cols[static_cast<size_t>(col)];
                pane->MoveWindow(c.nStart, r.nStart, c.nCurSize, r.nCurSize);
            }
    Invalidate();
}

CRect CSplitterWnd::RowBarRect(int bar) const
{
    CRect client;
    GetClientRect(&client);
    const int top = BarStart(m_rows, bar);
    return CRect(0, top, client.right, top + m_cySplitterGap);
}

CRect CSplitterWnd::ColBarRect(int bar) const
{
    CRect client;
    GetClientRect(&client);
    const int left = BarStart(m_cols, bar);
    return CRect(left, 0, left + m_cxSplitterGap, client.bottom);
}

void CSplitterWnd::HitTest(CPoint point, int* pRowBar, int* pColBar) const
{
    *pRowBar = *pColBar = -1;
    for (int bar = 0; bar + 1 < GetRowCount(); ++bar)
        if (RowBarRect(bar).PtInRect(point))
            *pRowBar = bar;
    for (int bar = 0; bar + 1 < GetColumnCount(); ++bar)
        if (ColBarRect(bar).PtInRect(point))
            *pColBar = bar;
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    // A sunken edge of two rings around every pane that shows.
    for (const CRowColInfo& r : m_rows)
        for (const CRowColInfo& c : m_cols) {
            if (r.nCurSize == 0 || c.nCurSize == 0)
                continue;
            CRect edge(c.nStart, r.nStart, c.nStart + c.nCurSize, r.nStart + r.nCurSize);
            edge.InflateRect(kBorder, kBorder);
            dc.Draw3dRect(&edge, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
            edge.DeflateRect(1, 1);
            dc.Draw3dRect(&edge, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_3DLIGHT));
        }
}

BOOL CSplitterWnd::OnEraseBkgnd(CDC*)
{
    return TRUE; // OnPaint fills everything
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

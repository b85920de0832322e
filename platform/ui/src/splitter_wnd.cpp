// Splitter windows: creation, the panes and their places, the rows' and
// columns' sizes, and the active pane.
#include "winui/Dc.h"
#include "winui/SplitterWnd.h"

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
ON_WM_MOUSEWHEEL()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

constexpr int kMaxRowsOrCols = 16;

} // namespace

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    if (m_hWnd != nullptr || pParentWnd == nullptr || nRows < 1 || nRows > kMaxRowsOrCols || nCols < 1 || nCols > kMaxRowsOrCols)
        return FALSE;
    m_rows.assign(static_cast<size_t>(nRows), CRowColInfo{});
    m_cols.assign(static_cast<size_t>(nCols), CRowColInfo{});
    const CRect empty;
    // The panes paint themselves: the splitter draws only the bars and borders between them.
    return CWnd::Create("AfxSplitter", nullptr, dwStyle | WS_CLIPCHILDREN, empty, pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit, void* pContext)
{
    if (m_hWnd == nullptr || row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount() ||
        pViewClass == nullptr || GetPane(row, col) != nullptr)
        return FALSE;
    CObject* object = pViewClass->CreateObject();
    auto* pane = dynamic_cast<CWnd*>(object);
    if (pane == nullptr) {
        delete object;
        return FALSE;
    }
    m_rows[static_cast<size_t>(row)].nIdealSize = sizeInit.cy;
    m_cols[static_cast<size_t>(col)].nIdealSize = sizeInit.cx;
    const CRect empty;
    return pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, empty, this, static_cast<UINT>(IdFromRowCol(row, col)),
                        pContext);
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount())
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

BOOL CSplitterWnd::IsChildPane(const CWnd* pWnd, int* pRow, int* pCol) const
{
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr || ::GetParent(pWnd->m_hWnd) != m_hWnd)
        return FALSE;
    const int offset = pWnd->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    const int row = offset / 16, col = offset % 16;
    if (offset < 0 || row >= GetRowCount() || col >= GetColumnCount())
        return FALSE;
    if (pRow)
        *pRow = row;
    if (pCol)
        *pCol = col;
    return TRUE;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (row < 0 || row >= GetRowCount())
        return;
    m_rows[static_cast<size_t>(row)].nIdealSize = cyIdeal;
    m_rows[static_cast<size_t>(row)].nMinSize = cyMin;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    if (row < 0 || row >= GetRowCount())
        return;
    cyCur = m_rows[static_cast<size_t>(row)].nCurSize;
    cyMin = m_rows[static_cast<size_t>(row)].nMinSize;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    m_cols[static_cast<size_t>(col)].nIdealSize = cxIdeal;
    m_cols[static_cast<size_t>(col)].nMinSize = cxMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    if (col < 0 || col >= GetColumnCount())
        return;
    cxCur = m_cols[static_cast<size_t>(col)].nCurSize;
    cxMin = m_cols[static_cast<size_t>(col)].nMinSize;
}

CWnd* CSplitterWnd::GetActivePane(int* pRow, int* pCol) const
{
    HWND focus = ::GetFocus();
    // Up from the focus to the splitter's own child, which is the pane.
    while (focus != nullptr && ::GetParent(focus) != m_hWnd)
        focus = ::GetParent(focus);
    CWnd* pane = focus ? CWnd::FromHandle(focus) : nullptr;
    return IsChildPane(pane, pRow, pCol) ? pane : nullptr;
}

void CSplitterWnd::SetActivePane(int row, int col)
{
    if (CWnd* pane = GetPane(row, col))
        pane->SetFocus();
}

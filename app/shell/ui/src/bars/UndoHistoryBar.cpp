#include "shellui/UndoHistoryBar.h"

#include "shellui/MainFrame.h"
#include "shellui/WaveEditor.h"

#include "resource_frame.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CQVTUNDOHistoryWnd, CWnd)
IMPLEMENT_DYNAMIC(CQVTHistoryListBar, CSizingControlBar)

BEGIN_MESSAGE_MAP(CQVTUNDOHistoryWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CQVTHistoryListBar, CSizingControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr int kDescriptionCapacity = 256;

struct RowLook {
    COLORREF box;
    COLORREF text;
};

} // namespace

CQVTUNDOHistoryWnd::CQVTUNDOHistoryWnd()
{
    m_faceBrush.CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

CQVTUNDOHistoryWnd::~CQVTUNDOHistoryWnd() = default;

BOOL CQVTUNDOHistoryWnd::CreateHistory(CWnd* parent, const RECT& rect, CQVTEditorBarLink* editor)
{
    m_editor = editor;
    if (!CreateEx(0, GetClassName(), "History", WS_CHILD | WS_VISIBLE, rect, parent, kWindowId))
        return FALSE;
    m_paintedTotal = RowTotal();
    return TRUE;
}

int CQVTUNDOHistoryWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    m_textHeight = dc.GetTextExtent(std::string("A")).cy;
    dc.SelectObject(old);
    if (!m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, ScrollBarWidth(), 10), this, kScrollBarId))
        return -1;
    return 0;
}

void CQVTUNDOHistoryWnd::Bind(CQVTEditorBarLink* editor)
{
    m_editor = editor;
    m_firstVisible = 0;
    m_pressed = -1;
    Refresh();
}

void CQVTUNDOHistoryWnd::Refresh()
{
    m_rebuild = TRUE;
    if (m_hWnd)
        Invalidate();
}

int CQVTUNDOHistoryWnd::UndoCount() const
{
    const WaveUndoStack* stack = m_editor ? m_editor->GetUndoStack() : nullptr;
    return stack ? stack->GetUndoCount() : 0;
}

int CQVTUNDOHistoryWnd::RedoCount() const
{
    const WaveUndoStack* stack = m_editor ? m_editor->GetUndoStack() : nullptr;
    return stack ? stack->GetRedoCount() : 0;
}

int CQVTUNDOHistoryWnd::ScrollBarWidth() const
{
    return ::GetSystemMetrics(SM_CXVSCROLL);
}

CQVTUNDOHistoryWnd::RowKind CQVTUNDOHistoryWnd::KindOf(int row) const
{
    const int undo = UndoCount();
    if (row < 0 || row >= undo + RedoCount())
        return RowKind::Empty;
    if (row == undo - 1)
        return RowKind::Current;
    return row < undo ? RowKind::Done : RowKind::Undone;
}

std::string CQVTUNDOHistoryWnd::TextOf(int row) const
{
    const WaveUndoStack* stack = m_editor ? m_editor->GetUndoStack() : nullptr;
    if (!stack || KindOf(row) == RowKind::Empty)
        return {};
    char text[kDescriptionCapacity] = {};
    const int undo = UndoCount();
    if (row < undo)
        stack->GetUndoText(undo - 1 - row, text, sizeof text);
    else
        stack->GetRedoText(row - undo, text, sizeof text);
    return text;
}

CRect CQVTUNDOHistoryWnd::RowBox(int visibleRow) const
{
    CRect client;
    GetClientRect(&client);
    const int top = 5 + kRowPitch * visibleRow;
    return CRect(5, top, client.Width() - ScrollBarWidth() - 4, top + 19);
}

int CQVTUNDOHistoryWnd::VisibleRowAt(CPoint point) const
{
    if (point.y < 5)
        return -1;
    const int row = (point.y - 5) / kRowPitch;
    if (row >= m_visibleRows)
        return -1;
    const CRect box = RowBox(row);
    return point.x >= box.left && point.x < box.right ? row : -1;
}

BOOL CQVTUNDOHistoryWnd::EditorBusy() const
{
    return m_editor && (m_editor->IsPlaying() || m_editor->IsRecording() || m_editor->IsPreviewing());
}

void CQVTUNDOHistoryWnd::RepaintRows()
{
    CRect client;
    GetClientRect(&client);
    InvalidateRect(CRect(5, client.top, client.Width() - ScrollBarWidth() - 5, client.bottom), FALSE);
}

BOOL CQVTUNDOHistoryWnd::BringCurrentRowIntoView()
{
    if (!m_rebuild)
        return FALSE;
    m_rebuild = FALSE;
    const int undo = UndoCount();
    const int before = m_firstVisible;
    if (m_firstVisible < undo && m_firstVisible + m_visibleRows < undo)
        m_firstVisible = undo - m_visibleRows;
    else if (m_firstVisible >= undo)
        m_firstVisible = std::max(undo - 1, 0);
    return m_firstVisible != before;
}

BOOL CQVTUNDOHistoryWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillRect(&client, &m_faceBrush);
    return TRUE;
}

void CQVTUNDOHistoryWnd::OnPaint()
{
    CPaintDC dc(this);
    CPen grey;
    grey.CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* oldPen = dc.SelectObject(&grey);
    CFont* oldFont = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    const BOOL moved = BringCurrentRowIntoView();

    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    CRect client;
    GetClientRect(&client);
    for (int i = 0; i < m_visibleRows; ++i) {
        const int row = m_firstVisible + i;
        const RowKind kind = KindOf(row);
        RowLook look{face, 0};
        switch (kind) {
        case RowKind::Done: look = {RGB(255, 255, 255), RGB(0, 0, 0)}; break;
        case RowKind::Current: look = {RGB(0, 128, 255), RGB(255, 255, 255)}; break;
        case RowKind::Undone: look = {RGB(192, 192, 192), RGB(128, 128, 128)}; break;
        case RowKind::Empty: break;
        }
        CBrush fill;
        fill.CreateSolidBrush(look.box);
        CBrush* oldBrush = dc.SelectObject(&fill);
        dc.Rectangle(RowBox(i));
        dc.SelectObject(oldBrush);
        const std::string text = TextOf(row);
        if (kind == RowKind::Empty || text.empty())
            continue;
        CRect textRect(11, 6 + kRowPitch * i, client.Width() - ScrollBarWidth() - 5, 23 + kRowPitch * i);
        dc.FillSolidRect(&textRect, look.box);
        dc.SetBkColor(look.box);
        dc.SetTextColor(i == m_pressed ? RGB(255, 0, 0) : look.text);
        CRect at(11, 5 + kRowPitch * i + m_textHeight / 4, textRect.right, textRect.bottom);
        dc.DrawText(text, &at, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }

    const int total = RowTotal();
    if (total != m_paintedTotal) {
        m_paintedTotal = total;
        m_scrollBar.SetScrollRange(0, std::max(total - m_visibleRows, 0));
    }
    if (moved)
        m_scrollBar.SetScrollPos(m_firstVisible);
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
}

void CQVTUNDOHistoryWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    m_visibleRows = std::max((cy - 10) / kRowPitch, 0);
    const int total = RowTotal();
    if (total - m_firstVisible < m_visibleRows)
        m_firstVisible = std::max(total - m_visibleRows, 0);
    if (m_scrollBar.m_hWnd) {
        const int s = ScrollBarWidth();
        m_scrollBar.MoveWindow(cx - s - 4, 5, s, m_visibleRows * kRowPitch + 1);
        m_scrollBar.SetScrollRange(0, std::max(total - m_visibleRows, 0));
    }
    Invalidate();
}

void CQVTUNDOHistoryWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    (void)pScrollBar;
    int low = 0;
    int high = 0;
    m_scrollBar.GetScrollRange(&low, &high);
    high = std::min(high, std::max(RowTotal() - m_visibleRows, 0));
    const int current = m_scrollBar.GetScrollPos();
    int position = current;
    switch (nSBCode) {
    case SB_LINEUP: position = current - 1; break;
    case SB_LINEDOWN: position = current + 1; break;
    case SB_PAGEUP: position = current - m_visibleRows; break;
    case SB_PAGEDOWN: position = current + m_visibleRows; break;
    case SB_TOP: position = low; break;
    case SB_BOTTOM: position = high; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = static_cast<int>(nPos); break;
    default: return;
    }
    position = std::clamp(position, low, std::max(low, high));
    if (position == current && nSBCode != SB_TOP && nSBCode != SB_BOTTOM)
        return;
    m_firstVisible = std::max(position, low);
    RepaintRows();
    m_scrollBar.SetScrollPos(position);
}

void CQVTUNDOHistoryWnd::OnLButtonDown(UINT, CPoint point)
{
    if (EditorBusy())
        return;
    m_pressed = VisibleRowAt(point);
    RepaintRows();
}

void CQVTUNDOHistoryWnd::OnMouseMove(UINT, CPoint point)
{
    if (EditorBusy())
        m_pressed = -1;
    if (m_pressed == -1)
        return;
    const int row = VisibleRowAt(point);
    if (row != m_pressed) {
        m_pressed = row;
        RepaintRows();
    }
}

void CQVTUNDOHistoryWnd::OnLButtonUp(UINT, CPoint point)
{
    if (EditorBusy())
        return;
    m_pressed = -1;
    const int visible = VisibleRowAt(point);
    if (visible < 0)
        return;
    const int row = m_firstVisible + visible;
    const int undo = UndoCount();
    switch (KindOf(row)) {
    case RowKind::Done: m_editor->UndoTo(undo - 1 - row - 1); break;
    case RowKind::Undone: m_editor->RedoTo(row - undo); break;
    case RowKind::Current: break;
    case RowKind::Empty: return;
    }
    RepaintRows();
}

BOOL CQVTHistoryListBar::CreateBar(CWnd* frame)
{
    m_szMinHorz = m_szMinVert = m_szMinFloat = CSize(260, 100);
    CString caption;
    caption.LoadString(IDS_UNDO_HISTORY_TITLE);
    return Create(caption.GetString(), frame, CSize(260, 220), TRUE, HistoryListBarId, WS_CHILD | CBRS_TOP);
}

int CQVTHistoryListBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CSizingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    return m_history.CreateHistory(this, client, GetActiveWaveEditor()) ? 0 : -1;
}

void CQVTHistoryListBar::OnSize(UINT nType, int cx, int cy)
{
    CSizingControlBar::OnSize(nType, cx, cy);
    if (m_history.m_hWnd)
        m_history.MoveWindow(0, 0, cx, cy);
}

namespace {

CQVTUNDOHistoryWnd* FrameHistoryWnd()
{
    CQVTMDIFrame* frame = GetMainFrame();
    CQVTHistoryListBar* bar = frame ? frame->GetHistoryListBar() : nullptr;
    return bar && bar->GetHistoryWnd().m_hWnd ? &bar->GetHistoryWnd() : nullptr;
}

} // namespace

void AttachUndoHistoryToEditor(CQVTEditorBarLink* editor)
{
    if (CQVTUNDOHistoryWnd* history = FrameHistoryWnd())
        history->Bind(editor);
}

void RefreshUndoHistory()
{
    if (CQVTUNDOHistoryWnd* history = FrameHistoryWnd())
        history->Refresh();
}

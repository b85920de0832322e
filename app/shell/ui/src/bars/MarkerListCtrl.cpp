#include "shellui/MarkerListBar.h"

#include "shellui/ResourceText.h"

#include "editor/TimeText.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"

#include "resource_bars.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

IMPLEMENT_DYNAMIC(CQVTMarkerListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CQVTMarkerListCtrl, CListCtrl)
ON_WM_CREATE()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

std::string KindText(int kind)
{
    const unsigned id = MarkTypeNameId(kind);
    return id ? LoadResourceText(id) : std::string();
}

} // namespace

int CQVTMarkerListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    while (DeleteColumn(0)) {
    }
    InsertColumn(0, LoadResourceText(IDS_MARKER_COL_POSITION).c_str(), LVCFMT_RIGHT, 100);
    InsertColumn(1, LoadResourceText(IDS_MARKER_COL_COMMENT).c_str(), LVCFMT_LEFT, 150);
    InsertColumn(2, LoadResourceText(IDS_MARKER_COL_ATTRIBUTE).c_str(), LVCFMT_LEFT, 57);
    EnsureStartAndEndRows();
    // Wider than its width when the font's title needs it.
    SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER);
    SetColumnWidth(2, std::max(57, GetColumnWidth(2)));
    return 0;
}

BOOL CQVTMarkerListCtrl::IsStartRow(int row) const
{
    return row == 0 && GetItemCount() > 0 && GetItemText(0, 0) == kStartText;
}

BOOL CQVTMarkerListCtrl::IsEndRow(int row) const
{
    const int count = GetItemCount();
    return count > 0 && row == count - 1 && GetItemText(row, 0) == kEndText;
}

BOOL CQVTMarkerListCtrl::IsMarkerRow(int row) const
{
    return row >= 0 && row < GetItemCount() && !IsStartRow(row) && !IsEndRow(row);
}

void CQVTMarkerListCtrl::EnsureStartAndEndRows()
{
    if (GetItemCount() == 0 || GetItemText(0, 0) != kStartText)
        InsertItem(0, kStartText);
    const int last = GetItemCount() - 1;
    if (GetItemText(last, 0) != kEndText)
        InsertItem(last + 1, kEndText);
}

std::string CQVTMarkerListCtrl::PositionText(LONGLONG frame) const
{
    char text[64];
    if (m_beatDisplay && m_editor) {
        int measure = 0, beat = 0, tick = 0;
        m_editor->FrameToBeatPosition(frame, &measure, &beat, &tick);
        std::snprintf(text, sizeof text, "%d.%02d.%03d", measure, beat, tick);
        return text;
    }
    if (m_timeDisplay && m_editor) {
        std::string time;
        FormatMinSecMs(frame, m_editor->GetSampleRate(), time);
        return time;
    }
    std::snprintf(text, sizeof text, "%" PRId64, static_cast<std::int64_t>(frame));
    return text;
}

void CQVTMarkerListCtrl::SetMarkerItem(int markerIndex, const MarkInfo& marker)
{
    const int row = InsertItem(markerIndex + 1, PositionText(marker.position).c_str());
    if (row < 0)
        return;
    SetItemText(row, 1, marker.name.c_str());
    SetItemText(row, 2, KindText(marker.type).c_str());
}

void CQVTMarkerListCtrl::SetItemName(int row, const char* name)
{
    SetItemText(row, 1, name);
}

void CQVTMarkerListCtrl::SetItemKind(int row, int kind)
{
    SetItemText(row, 2, KindText(kind).c_str());
}

void CQVTMarkerListCtrl::DeleteRow(int row)
{
    DeleteItem(row);
}

void CQVTMarkerListCtrl::SelectRow(int row)
{
    if (m_hWnd)
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CQVTMarkerListCtrl::SelectMarkerItem(int markerIndex)
{
    SetItemState(-1, 0, LVIS_SELECTED);
    const int row = markerIndex + 1;
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(row, FALSE);
}

std::vector<int> CQVTMarkerListCtrl::GetSelectedRows() const
{
    std::vector<int> rows;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

void CQVTMarkerListCtrl::Rebuild(int mode)
{
    if (mode == 1 || mode == 2)
        DeleteAllItems();
    EnsureStartAndEndRows();
    if (mode == 2)
        return;
    const MarkInfoAry* markers = m_editor ? m_editor->GetMarkers() : nullptr;
    if (!markers)
        return;
    for (int i = 0; i < markers->GetCount(); ++i)
        SetMarkerItem(i, *markers->At(i));
}

void CQVTMarkerListCtrl::RebuildKeepingSelection()
{
    const std::vector<int> rows = GetSelectedRows();
    Rebuild(1);
    for (int row : rows)
        SelectRow(row);
}

CQVTMarkerListBar* CQVTMarkerListCtrl::Bar() const
{
    return dynamic_cast<CQVTMarkerListBar*>(GetParent());
}

void CQVTMarkerListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CListCtrl::OnLButtonDblClk(nFlags, point);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(CQVTMarkerListBar::kGoTo, 0), 0);
}

void CQVTMarkerListCtrl::OnContextMenu(CWnd*, CPoint point)
{
    CRect window;
    GetWindowRect(&window);
    UINT align = TPM_LEFTALIGN;
    if (point.x == -1 && point.y == -1) {
        point = window.TopLeft();
        const int focused = GetNextItem(-1, LVNI_FOCUSED);
        if (GetSelectedCount() > 0 && focused >= 0) {
            CRect row;
            GetItemRect(focused, &row, LVIR_BOUNDS);
            const int rowHeight = row.Height();
            point.y += GetHeaderHeight() + (focused - GetTopIndex()) * rowHeight + rowHeight / 2;
            point.x += rowHeight / 2;
        }
    } else {
        if (!window.PtInRect(point))
            return;
        const CQVTMDIApp* app = GetQvtApp();
        align = app && app->MenusRightAligned() ? TPM_RIGHTALIGN : TPM_LEFTALIGN;
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_MARKER_LIST_MENU))
        return;
    CWnd* owner = GetMainFrame();
    if (!owner)
        owner = GetParentFrame();
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(align | TPM_RIGHTBUTTON, point.x, point.y, owner);
}

// The layer sets cursors as the mouse moves: over the list, the arrow.
void CQVTMarkerListCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    if (CQVTMarkerListBar* bar = Bar())
        bar->ClearHover();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    CListCtrl::OnMouseMove(nFlags, point);
}

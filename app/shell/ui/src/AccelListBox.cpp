#include "shellui/AccelListBox.h"

#include "shellui/ShortcutAccelerators.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDividerSlop = 3;
constexpr int kMinimumColumnWidth = 8;
constexpr int kTextInset = 4;
constexpr int kWheelRows = 3;

} // namespace

IMPLEMENT_DYNAMIC(CAccelListBox, CWnd)

BEGIN_MESSAGE_MAP(CAccelListBox, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CAccelListBox::SetUpColumns(const std::string& commandTitle, const std::string& keyTitle)
{
    titles_[0] = commandTitle;
    titles_[1] = keyTitle;
    CRect client;
    GetClientRect(&client);
    widths_[1] = kAccelKeyColumnWidth;
    widths_[0] = std::max(client.Width() - GetSystemMetrics(SM_CXVSCROLL) - kAccelKeyColumnWidth, kMinimumColumnWidth);
    Invalidate();
}

int CAccelListBox::GetColumnWidth(int column) const
{
    return column == 0 || column == 1 ? widths_[column] : 0;
}

void CAccelListBox::SetColumnWidth(int column, int width)
{
    if (column != 0 && column != 1)
        return;
    widths_[column] = std::max(width, kMinimumColumnWidth);
    Invalidate();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(kAccelListColumnsChanged, 0), 0);
}

const std::string& CAccelListBox::GetColumnTitle(int column) const
{
    return titles_[column == 1 ? 1 : 0];
}

void CAccelListBox::DeleteAllRows()
{
    rows_.clear();
    top_ = 0;
    selected_ = -1;
    Invalidate();
}

int CAccelListBox::AppendRow(const std::string& command)
{
    rows_.push_back({command, {}});
    Invalidate();
    return GetRowCount() - 1;
}

std::string CAccelListBox::GetRowText(int row, int column) const
{
    if (row < 0 || row >= GetRowCount())
        return {};
    return column == 0 ? rows_[row].command : rows_[row].key;
}

void CAccelListBox::SetKeyText(int row, ShortcutKeyValue value)
{
    if (row < 0 || row >= GetRowCount())
        return;
    FormatShortcutText(ShortcutVirtualKey(value), ShortcutModifiers(value), rows_[row].key);
    Invalidate();
}

int CAccelListBox::RowHeight() const
{
    CWnd* self = const_cast<CAccelListBox*>(this);
    CClientDC dc(self);
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    TEXTMETRIC metrics{};
    const bool measured = dc.GetTextMetrics(&metrics) != FALSE;
    if (old)
        dc.SelectObject(old);
    return measured && metrics.tmHeight > 0 ? metrics.tmHeight + 4 : 16;
}

BOOL CAccelListBox::GetRowRect(int row, RECT& rect) const
{
    if (row < 0 || row >= GetRowCount())
        return FALSE;
    CRect client;
    GetClientRect(&client);
    const int height = RowHeight();
    const int top = height * (1 + row - top_); // the header takes the first row's height
    rect = {client.left, top, client.right, top + height};
    return TRUE;
}

void CAccelListBox::SetTopIndex(int row)
{
    const int top = std::clamp(row, 0, std::max(GetRowCount() - GetCountPerPage(), 0));
    if (top == top_)
        return;
    const int shift = (top_ - top) * RowHeight();
    top_ = top;
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        child->MoveWindow(rect.left, rect.top + shift, rect.Width(), rect.Height());
    }
    Invalidate();
}

bool CAccelListBox::Scrolls() const
{
    return GetRowCount() > GetCountPerPage();
}

CRect CAccelListBox::ScrollTrack() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - GetSystemMetrics(SM_CXVSCROLL), RowHeight(), client.right, client.bottom);
}

CRect CAccelListBox::ScrollThumb() const
{
    const CRect track = ScrollTrack();
    const int count = std::max(GetRowCount(), 1);
    const int length = std::max(track.Height() * GetCountPerPage() / count, 8);
    const int span = std::max(GetRowCount() - GetCountPerPage(), 1);
    const int top = track.top + (track.Height() - length) * top_ / span;
    return CRect(track.left, top, track.right, top + length);
}

void CAccelListBox::DragThumbTo(int y)
{
    const CRect track = ScrollTrack(), thumb = ScrollThumb();
    const int travel = std::max(track.Height() - thumb.Height(), 1);
    const int span = std::max(GetRowCount() - GetCountPerPage(), 0);
    SetTopIndex(((y - thumbGrip_ - track.top) * span + travel / 2) / travel);
}

int CAccelListBox::GetCountPerPage() const
{
    CRect client;
    GetClientRect(&client);
    const int height = RowHeight();
    return std::max((client.Height() - height) / height, 0);
}

void CAccelListBox::SelectRow(int row)
{
    selected_ = row >= 0 && row < GetRowCount() ? row : -1;
    Invalidate();
}

bool CAccelListBox::OnDivider(CPoint point) const
{
    return point.y < RowHeight() && std::abs(point.x - widths_[0]) <= kDividerSlop;
}

void CAccelListBox::OnLButtonDown(UINT, CPoint point)
{
    if (OnDivider(point)) {
        dragging_ = true;
        SetCapture();
        return;
    }
    if (point.y < RowHeight())
        return;
    if (Scrolls() && ScrollTrack().PtInRect(point)) {
        const CRect thumb = ScrollThumb();
        if (point.y < thumb.top) {
            SetTopIndex(top_ - GetCountPerPage());
        } else if (point.y >= thumb.bottom) {
            SetTopIndex(top_ + GetCountPerPage());
        } else {
            thumbDragging_ = true;
            thumbGrip_ = point.y - thumb.top;
            SetCapture();
        }
        return;
    }
    SetFocus();
    AccelListClick click{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), kAccelListClick}, point};
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&click));
}

void CAccelListBox::OnMouseMove(UINT, CPoint point)
{
    if (dragging_)
        SetColumnWidth(0, point.x);
    else if (thumbDragging_)
        DragThumbTo(point.y);
}

void CAccelListBox::OnLButtonUp(UINT, CPoint point)
{
    if (thumbDragging_) {
        thumbDragging_ = false;
        ReleaseCapture();
        return;
    }
    if (!dragging_)
        return;
    dragging_ = false;
    ReleaseCapture();
    SetColumnWidth(0, point.x);
}

BOOL CAccelListBox::OnMouseWheel(UINT, short zDelta, CPoint)
{
    SetTopIndex(top_ + (zDelta > 0 ? -kWheelRows : kWheelRows));
    return TRUE;
}

void CAccelListBox::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    CFont* font = GetFont();
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    const int height = RowHeight();
    auto cell = [&](int x, int width, int top) { return CRect(x + kTextInset, top, x + width, top + height); };

    dc.FillSolidRect(client.left, 0, client.Width(), height, GetSysColor(COLOR_BTNFACE));
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int c = 0, x = 0; c < 2; x += widths_[c], ++c) {
        CRect text = cell(x, widths_[c], 0);
        dc.DrawText(titles_[c], &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        dc.MoveTo(x + widths_[c] - 1, 0);
        dc.LineTo(x + widths_[c] - 1, height);
    }
    for (int row = top_, top = height; row < GetRowCount() && top < client.bottom; ++row, top += height) {
        const bool selected = row == selected_;
        if (selected)
            dc.FillSolidRect(client.left, top, client.Width(), height, GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        CRect command = cell(0, widths_[0], top), key = cell(widths_[0], widths_[1], top);
        dc.DrawText(rows_[row].command, &command, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        dc.DrawText(rows_[row].key, &key, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
    if (Scrolls()) {
        const CRect track = ScrollTrack(), thumb = ScrollThumb();
        dc.FillSolidRect(&track, GetSysColor(COLOR_BTNFACE));
        dc.FillSolidRect(&thumb, GetSysColor(COLOR_BTNSHADOW));
    }
    if (old)
        dc.SelectObject(old);
}

// The command list of the shortcut settings dialog: a two-column report
// (Command, Key) with a header whose first divider the user can drag, and a
// scroll bar at the right edge while the rows do not fit.
#pragma once

#include "shellui/ShortcutTables.h"
#include "winui/afxwin.h"

#include <string>
#include <vector>

// WM_NOTIFY code of a click on the rows, sent to the parent with the click
// point in list coordinates (the report controls' NM_CLICK value).
inline constexpr UINT kAccelListClick = 0U - 2U;
struct AccelListClick {
    NMHDR hdr;
    POINT point;
};

// The command the list sends its parent when a column's width changed.
inline constexpr UINT kAccelListColumnsChanged = 9101;
inline constexpr int kAccelKeyColumnWidth = 160;

class CAccelListBox : public CWnd {
    DECLARE_DYNAMIC(CAccelListBox)
public:
    // Column 0 takes the client width less a scroll bar and the Key column.
    void SetUpColumns(const std::string& commandTitle, const std::string& keyTitle);
    int GetColumnWidth(int column) const;
    // Tells the parent (command 9101), as a drag on the header does.
    void SetColumnWidth(int column, int width);
    const std::string& GetColumnTitle(int column) const;

    void DeleteAllRows();
    int AppendRow(const std::string& command);
    int GetRowCount() const { return static_cast<int>(rows_.size()); }
    std::string GetRowText(int row, int column) const;
    // The Key text of a key value ("" for none).
    void SetKeyText(int row, ShortcutKeyValue value);

    // The row's bounds over both columns in client coordinates; FALSE for
    // no such row.
    BOOL GetRowRect(int row, RECT& rect) const;
    int GetTopIndex() const { return top_; }
    // Scrolls so that the row comes first, as far as the rows go; the key
    // edit inside moves with its row.
    void SetTopIndex(int row);
    // Whole rows that fit below the header.
    int GetCountPerPage() const;
    void SelectRow(int row);
    int GetSelectedRow() const { return selected_; }
    int RowHeight() const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    struct Row {
        std::string command;
        std::string key;
    };
    bool OnDivider(CPoint point) const;
    bool Scrolls() const;
    // The bar's track and thumb in client coordinates.
    CRect ScrollTrack() const;
    CRect ScrollThumb() const;
    void DragThumbTo(int y);

    std::string titles_[2];
    int widths_[2] = {100, kAccelKeyColumnWidth};
    std::vector<Row> rows_;
    int top_ = 0;
    int selected_ = -1;
    bool dragging_ = false;
    bool thumbDragging_ = false;
    int thumbGrip_ = 0; // where in the thumb it was taken
};

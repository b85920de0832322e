// Where a list view's items stand in each view: details are rows under the
// header; large and small icons fill rows of cells left to right; the list
// fills columns top to bottom. A "line" is what one scroll step moves: a row
// of the details or of a grid, a column of the list.
#pragma once

#include "winui/WinTypes.h"

namespace winui::detail {

struct ListViewLayout {
    int view = 1;           // LV_VIEW_*
    RECT client{0, 0, 0, 0};
    int header = 0;         // height of the header row (details only)
    SIZE cell{1, 1};        // one item's cell
    int perLine = 1;        // items in one line
    bool columns = false;   // lines run left to right (the list)

    int LineOf(int index) const { return perLine > 0 ? index / perLine : index; }
    // Lines that count items take up.
    int LineCount(int count) const { return count > 0 ? LineOf(count - 1) + 1 : 0; }
    // Whole lines that fit the client area.
    int PageLines() const;
    RECT ItemCell(int index, int topLine) const;
    // The item under the point, or -1.
    int ItemAt(POINT p, int topLine, int count) const;
    // The item a caret key moves to from the focused one (clamped to the
    // items), or -2 when the key means nothing in this view.
    int Step(int focused, UINT key, int count) const;
};

// perLine for the view from the client size and the cell.
int ItemsPerLine(int view, const RECT& client, int header, SIZE cell);

} // namespace winui::detail

// Sorting the rows of a details list view by a compare of their item data,
// with the header's mark on the sorted column.
#pragma once

#include "winui/ListCtrl.h"

// Negative, 0 or positive as row data a sorts before, with or after b.
using ListRowCompare = int (*)(DWORD_PTR a, DWORD_PTR b, void* context);

void SetSortArrow(CListCtrl& list, int column, bool ascending);
// Reorders the rows (texts of every column, item data, selection and focus
// kept; equal rows keep their order) and marks the column.
void SortListItems(CListCtrl& list, int columnCount, ListRowCompare compare, void* context, int column,
                   bool ascending);

#include "cdui/SortableList.h"

#include "winui/ListSortMark.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Row {
    std::vector<std::string> texts;
    DWORD_PTR data = 0;
    UINT state = 0;
};

} // namespace

void SetSortArrow(CListCtrl& list, int column, bool ascending)
{
    if (list.m_hWnd != nullptr)
        list.SendMessage(LVM_SETSORTMARK, static_cast<WPARAM>(column), ascending ? 1 : 0);
}

void SortListItems(CListCtrl& list, int columnCount, ListRowCompare compare, void* context, int column,
                   bool ascending)
{
    SetSortArrow(list, column, ascending);
    std::vector<Row> rows(static_cast<std::size_t>(list.GetItemCount()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        Row& row = rows[static_cast<std::size_t>(i)];
        for (int c = 0; c < columnCount; ++c)
            row.texts.push_back(list.GetItemText(i, c));
        row.data = list.GetItemData(i);
        row.state = list.GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return compare(a.data, b.data, context) < 0; });
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        for (int c = 0; c < columnCount; ++c)
            list.SetItemText(i, c, row.texts[static_cast<std::size_t>(c)].c_str());
        list.SetItemData(i, row.data);
        list.SetItemState(i, row.state, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

// The item list of combo and list boxes: texts with item data, optionally
// kept sorted, searched as the system searches them.
#pragma once

#include "winui/WinTypes.h"

#include <string>
#include <vector>

namespace winui::detail {

class ListItems {
public:
    explicit ListItems(bool sorted) : sorted_(sorted) {}

    // The index the text went to; at -1 (or past the end) it goes last.
    int Insert(int index, const std::string& text);
    int Add(const std::string& text) { return Insert(sorted_ ? SortedPosition(text) : -1, text); }
    bool Remove(int index);
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const std::string& Text(int index) const { return items_[static_cast<size_t>(index)].text; }
    DWORD_PTR Data(int index) const { return items_[static_cast<size_t>(index)].data; }
    void SetData(int index, DWORD_PTR data) { items_[static_cast<size_t>(index)].data = data; }
    // The first item after startAfter (wrapping round) whose text equals the
    // text (exact) or starts with it, without regard to case; -1 when none.
    int Find(int startAfter, const std::string& text, bool exact) const;

private:
    int SortedPosition(const std::string& text) const;

    struct Item {
        std::string text;
        DWORD_PTR data = 0;
    };
    bool sorted_;
    std::vector<Item> items_;
};

} // namespace winui::detail

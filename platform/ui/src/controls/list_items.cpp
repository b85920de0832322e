// Item lists of combo and list boxes.
#include "ListItems.h"

#include <juce_core/juce_core.h>

namespace winui::detail {
namespace {

int CompareNoCase(const std::string& a, const std::string& b)
{
    return juce::String::fromUTF8(a.c_str()).compareIgnoreCase(juce::String::fromUTF8(b.c_str()));
}

} // namespace

int ListItems::SortedPosition(const std::string& text) const
{
    int at = 0;
    while (at < Count() && CompareNoCase(Text(at), text) <= 0)
        ++at;
    return at;
}

int ListItems::Insert(int index, const std::string& text)
{
    if (index < 0 || index > Count())
        index = Count();
    items_.insert(items_.begin() + index, Item{text, 0});
    return index;
}

bool ListItems::Remove(int index)
{
    if (!Valid(index))
        return false;
    items_.erase(items_.begin() + index);
    return true;
}

int ListItems::Find(int startAfter, const std::string& text, bool exact) const
{
    const int n = Count();
    if (n == 0)
        return -1;
    const juce::String wanted = juce::String::fromUTF8(text.c_str());
    const int first = (startAfter < 0 || startAfter >= n) ? 0 : startAfter + 1;
    for (int k = 0; k < n; ++k) {
        const int i = (first + k) % n;
        const juce::String item = juce::String::fromUTF8(Text(i).c_str());
        if (exact ? item.equalsIgnoreCase(wanted) : item.startsWithIgnoreCase(wanted))
            return i;
    }
    return -1;
}

} // namespace winui::detail

#include "TagItemList.h"

#include <strings.h>

bool SameItemName(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

void TagItemList::set(const std::string& name, std::string value)
{
    for (auto& item : items_) {
        if (SameItemName(item.first, name)) {
            item.second = std::move(value);
            return;
        }
    }
    add(name, std::move(value));
}

const std::string* TagItemList::find(const std::string& name) const
{
    for (const auto& item : items_)
        if (SameItemName(item.first, name))
            return &item.second;
    return nullptr;
}

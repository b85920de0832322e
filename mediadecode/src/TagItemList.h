// Named text items of MP4 metadata ("title", "track", ...). Names compare
// without regard to case; lookups take the first match.
#pragma once

#include <string>
#include <utility>
#include <vector>

class TagItemList {
public:
    // Adds another item, never replacing one.
    void add(std::string name, std::string value) { items_.emplace_back(std::move(name), std::move(value)); }
    // Replaces the first item of that name or adds one.
    void set(const std::string& name, std::string value);
    const std::string* find(const std::string& name) const;
    const std::vector<std::pair<std::string, std::string>>& items() const { return items_; }

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

bool SameItemName(const std::string& a, const std::string& b);

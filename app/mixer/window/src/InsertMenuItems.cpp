#include "mixerwindow/InsertMenuItems.h"

#include <set>

namespace {

bool Offered(const PluginListEntry& entry)
{
    return entry.active && !entry.loadFailed && entry.kind == 0 && entry.vstCategory != 9 && !entry.name.empty();
}

std::string Suffix(const PluginListEntry& entry)
{
    if (entry.bridged32)
        return " (32)";
    return entry.isVst3 ? " (3.x)" : "";
}

std::string DisplayName(const PluginListEntry& entry)
{
    return entry.shellName.empty() ? entry.name : entry.shellName;
}

bool IsCurrent(const PluginListEntry& entry, const InsertSlotIdentity& slot)
{
    return !slot.path.empty() && entry.name == slot.name && entry.path == slot.path && entry.shellId == slot.shellId;
}

} // namespace

std::vector<InsertMenuItem> BuildInsertMenuItems(const std::deque<PluginListEntry>& list,
                                                 const InsertSlotIdentity& slot)
{
    std::vector<InsertMenuItem> items;
    std::set<std::string> seenGroups;
    const std::size_t count = std::min(list.size(), static_cast<std::size_t>(kInsertMaxEntries));
    for (std::size_t i = 0; i < count; ++i) {
        const PluginListEntry& entry = list[i];
        if (!Offered(entry))
            continue;
        if (entry.group.empty()) {
            items.push_back({"VSTFX\\" + entry.name + Suffix(entry), kInsertFirstCommand + static_cast<unsigned>(i),
                             IsCurrent(entry, slot)});
            continue;
        }
        if (!seenGroups.insert(entry.group).second)
            continue;
        for (std::size_t j = i; j < count; ++j) {
            const PluginListEntry& member = list[j];
            if (!Offered(member) || member.group != entry.group)
                continue;
            items.push_back({entry.group + "\\" + DisplayName(member) + Suffix(member),
                             kInsertFirstCommand + static_cast<unsigned>(j), IsCurrent(member, slot)});
        }
    }
    items.push_back({"None", kInsertNoneCommand, slot.path.empty()});
    return items;
}

// What the insert-slot popup offers: the plug-in list's effects grouped by
// category, each with its command, and "None" last at the top level.
#pragma once

#include "pluginhost/PluginListEntry.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

constexpr unsigned kInsertNoneCommand = 38000;
constexpr unsigned kInsertFirstCommand = 38001;
constexpr int kInsertMaxEntries = 4999;

struct InsertMenuItem {
    std::string path; // backslash-separated tree path
    unsigned command = 0;
    bool current = false;
};

// What the slot holds; an empty path for an empty slot.
struct InsertSlotIdentity {
    std::string path;
    std::string name;
    std::int32_t shellId = -1;
};

// Entries 0-4998 that are active, without error, effects, not offline
// processors (category 9) and named; members of one category follow the
// first of them in list order. "None" comes last.
std::vector<InsertMenuItem> BuildInsertMenuItems(const std::deque<PluginListEntry>& list,
                                                 const InsertSlotIdentity& slot);

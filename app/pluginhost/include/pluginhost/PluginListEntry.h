// One entry of the plug-in list.
#pragma once

#include <cstdint>
#include <string>

struct PluginListEntry {
    std::string name;
    std::string path;
    std::string group;
    std::string shellName;
    std::string otherGroup; // the other grouping mode's group; not stored
    int32_t shellId = -1;
    int32_t uniqueId = -1;
    int32_t kind = -1; // 0 effect, 1 instrument, -1 unknown
    int32_t vstCategory = 0;
    int32_t seen = 0; // confirmed in this run; not stored
    int32_t active = 1;
    int32_t latency = -1;
    int32_t loadFailed = 0;
    int32_t bridged32 = 0;
    int32_t isVst3 = 0;
    std::string subCategories;
    std::string vendor;
    std::string vstVersion;
    int32_t hidden = 0;
    int32_t tailSamples = 0;
};

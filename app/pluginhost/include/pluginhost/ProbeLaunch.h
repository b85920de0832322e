// Describing plug-in files without loading them here: one probe process per
// file, its results copied into new list entries. A probe that hangs is ended
// after the time limit; one that crashes or ends without results counts as
// "nothing published".
#pragma once

#include "pluginhost/PluginListEntry.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ProbeOptions {
    std::string program;       // the probe program's full path
    std::string workingFolder; // the program folder
    int timeoutMs = 20000;     // for loading and describing one file
    // Called every few milliseconds while a probe is waited for, so that the
    // windows stay painted; may be empty.
    std::function<void()> whileWaiting;
};

// The entries the probe described; count as published (-2: no entry point),
// 0 when nothing was published in time.
std::vector<PluginListEntry> ScanVst2Plugin(const ProbeOptions& options, const std::string& path, int32_t* count,
                                            int32_t rate);
std::vector<PluginListEntry> ScanVst3Plugin(const ProbeOptions& options, const std::string& path, int32_t* count,
                                            int32_t rate);

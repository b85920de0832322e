// The two list caches: "VSTList.dat" of known plug-ins and "NoVSTList.dat"
// of files that are not plug-ins. Integers big-endian; a string is its byte
// count and its bytes, at most kMaxListString both ways.
#pragma once

#include "pluginhost/PluginListEntry.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

constexpr std::size_t kMaxListString = 271;

// The stored bytes of an entry list (only shell sub-plug-ins and entries
// seen in this run), or of a path list.
std::vector<uint8_t> PluginListBytes(const std::deque<PluginListEntry>& entries);
std::vector<uint8_t> ExcludedListBytes(const std::deque<std::string>& paths);
// Writes the list file at path from the entries GetPluginListEntry gives,
// index 0 upward; nothing when there are none.
void SaveEditedPluginList(const std::string& path);

// Reads the records of a list file, stopping cleanly at the first damaged
// one; stale is cleared by a layout of 212 or above. Every record read is
// returned; the caller decides which to keep.
void ParsePluginList(const uint8_t* data, std::size_t size, std::vector<PluginListEntry>* entries, int32_t* stale);
void ParseExcludedList(const uint8_t* data, std::size_t size, std::deque<std::string>* paths);

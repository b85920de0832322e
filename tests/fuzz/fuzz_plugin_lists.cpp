// The plug-in list and the excluded list as their caches are read: strings
// within the limit, and no more records than the bytes can hold.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "pluginhost/PluginListFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<PluginListEntry> entries;
  std::int32_t stale = 1;
  ParsePluginList(data, size, &entries, &stale);
  // A record is at least 7 strings' counts and 11 integers.
  if (entries.size() * 72 > size) std::abort();
  for (const PluginListEntry& e : entries)
    for (const std::string* text : {&e.name, &e.path, &e.shellName, &e.group, &e.subCategories, &e.vendor, &e.vstVersion})
      if (text->size() > kMaxListString) std::abort();
  std::deque<std::string> paths;
  ParseExcludedList(data, size, &paths);
  if (paths.size() * 4 > size) std::abort();
  return 0;
}

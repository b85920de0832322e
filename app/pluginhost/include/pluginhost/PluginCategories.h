// The 30 group names of the Effects menu, and the group a VST 2 plug-in
// falls in by its category and, where that says little, by its name.
#pragma once

#include <cstdint>
#include <string>

constexpr int kPluginCategoryCount = 30;
extern const char* const PluginCategoryNames[kPluginCategoryCount];

std::string Vst2CategoryGroup(int32_t vstCategory, const std::string& name);

// The menu category of a VST 3 class, named from its sub-categories text.
#pragma once

#include <cstdint>
#include <string>

struct Vst3Category {
    std::string name;
    int32_t vstCategory = 0; // the VST 2 category the record carries
};

Vst3Category Vst3CategoryOf(const std::string& subCategories);

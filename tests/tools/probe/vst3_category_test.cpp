// The menu category a VST 3 class is filed under, from its sub-categories.
#include "Vst3Category.h"

#include <gtest/gtest.h>

namespace {

TEST(Vst3CategoryTest, TheFirstMatchingRuleNamesTheCategory)
{
    const struct {
        const char* subCategories;
        const char* name;
        int32_t vstCategory;
    } cases[] = {
        {"Fx|Delay|Reverb", "Delay", 0},
        {"Instrument|Synth|Sampler", "Synth", 0},
        {"Instrument|Sampler", "Sampler", 0},
        {"Fx|Pitch Shift", "PitchShift", 0},
        {"Spatial|Fx", "Spatial", 0},
        {"Analyzer", "Analyzer", 0},
        {"Fx|Foo", "Foo", 0},
        {"Fx|Foo|Bar", "Foo|Bar", 0},
        {"Fx", "Other", 0},
        {"|Foo", "Other", 0},
        {"", "Other", 0},
        {"fx|delay", "delay", 0}, // the rules are case-sensitive
        {"Fx|Dynamics|OFFLINE", "Offline", 9},
        {"Fx|Tools|Offline", "Offline", 9}, // but OFFLINE is not
    };
    for (const auto& c : cases) {
        const Vst3Category category = Vst3CategoryOf(c.subCategories);
        EXPECT_EQ(category.name, c.name) << c.subCategories;
        EXPECT_EQ(category.vstCategory, c.vstCategory) << c.subCategories;
    }
}

} // namespace

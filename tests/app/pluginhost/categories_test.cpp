// The group a VST 2 plug-in is filed under by its category and name.
#include "pluginhost/PluginCategories.h"

#include <gtest/gtest.h>

TEST(PluginCategories, TheCategoryDecidesAndWhereItSaysLittleTheNameDoes)
{
    const struct {
        int32_t category;
        const char* name;
        const char* group;
    } cases[] = {
        {1, "Vintage Compressor", "Dynamics"},
        {1, "Expander Gate", "Dynamics"},
        {0, "Human Voice", "Restoration"},
        {1, "Surround Panner", "Panner"},
        {1, "Frequency Shifter", "EQ"},
        {10, "Acme Reverb", "Reverb"},
        {2, "Bass Station", "Bass"},
        {1, "Bass Enhancer", "Bass"},
        {2, "My vxsynth_m one", ""},
        {2, "hyper canvas", ""},
        {2, "Lead Synth", "Other"},
        {8, "Compressor", "Restoration"},
        {3, "x", "Analyzer"},
        {11, "Noise", "Generator"},
        {12, "Nothing Known", "Other"},
        {1, "Sorround Box", "Surround"},
        {1, "Level meter", "Analyzer"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Vst2CategoryGroup(c.category, c.name), c.group) << c.name;
    EXPECT_STREQ(PluginCategoryNames[17], "Bass");
    EXPECT_STREQ(PluginCategoryNames[24], "Bass");
    EXPECT_STREQ(PluginCategoryNames[29], "Other");
}

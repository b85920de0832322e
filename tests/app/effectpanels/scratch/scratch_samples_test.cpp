// The scratch filter's sample conversions.
#include "effectpanels/ScratchSamples.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::int64_t Written(float v, int bits)
{
    std::uint8_t b[4] = {};
    const std::size_t n = WriteScratchSample(v, bits, b);
    if (bits == 8)
        return b[0];
    std::uint32_t u = 0;
    for (std::size_t k = 0; k < n; ++k)
        u |= static_cast<std::uint32_t>(b[k]) << (8 * k);
    const int width = static_cast<int>(8 * n);
    if (width < 32 && (u >> (width - 1)) != 0)
        return static_cast<std::int64_t>(u) - (std::int64_t{1} << width);
    return static_cast<std::int32_t>(u);
}

TEST(ScratchSamples, ResultValuesAreLimitedAndTruncatedForEachWidth)
{
    struct Case {
        float v;
        std::int64_t b8, b16, b24, b32;
    };
    const Case cases[] = {
        {1.0f, 255, 32767, 8388607, 2147483647},
        {2.5f, 255, 32767, 8388607, 2147483647},
        {-1.0f, 1, -32767, -8388607, -2147483647 - 1},
        {-7.0f, 1, -32767, -8388607, -2147483647 - 1},
        {0.0f, 128, 0, 0, 0},
        {0.5f, 191, 16383, 4194303, 1073741824},
        {-0.5f, 64, -16383, -4194303, -1073741824},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(c.v, 8), c.b8) << c.v;
        EXPECT_EQ(Written(c.v, 16), c.b16) << c.v;
        EXPECT_EQ(Written(c.v, 24), c.b24) << c.v;
        EXPECT_EQ(Written(c.v, 32), c.b32) << c.v;
    }
    std::uint8_t b[4];
    EXPECT_EQ(WriteScratchSample(0.0f, 8, b), 1u);
    EXPECT_EQ(WriteScratchSample(0.0f, 24, b), 3u);
    EXPECT_EQ(WriteScratchSample(0.0f, 32, b), 4u);
}

TEST(ScratchSamples, RenderValuesScaleToUnity)
{
    EXPECT_EQ(ScratchInputSample(2147483520.0f), 1.0f);
    EXPECT_EQ(ScratchInputSample(-2147483648.0f), -1.0f);
    EXPECT_EQ(ScratchInputSample(0.0f), 0.0f);
}

} // namespace

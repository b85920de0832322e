// The volume that ALSA devices apply to the samples.
#include "SoftwareGain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

mme::SampleFormat Format(bool isFloat, WORD bits, WORD channels)
{
    mme::SampleFormat format;
    format.isFloat = isFloat;
    format.bits = format.validBits = bits;
    format.channels = channels;
    format.rate = 8000;
    format.blockAlign = static_cast<WORD>(channels * bits / 8);
    return format;
}

TEST(SoftwareGain, LeftAndRightLevelsPerChannel)
{
    std::int16_t samples[] = {1000, 1000, -1000, -1000};
    mme::ApplyGain(Format(false, 16, 2), 0x8000FFFFu, reinterpret_cast<char*>(samples), 2);
    EXPECT_EQ(samples[0], 1000);
    EXPECT_EQ(samples[1], 500);
    EXPECT_EQ(samples[2], -1000);
    EXPECT_EQ(samples[3], -500);
}

TEST(SoftwareGain, EveryFormatKeepsItsZeroAndSign)
{
    unsigned char eight[] = {0xFF, 0x00, 0x80};
    mme::ApplyGain(Format(false, 8, 1), 0, reinterpret_cast<char*>(eight), 3);
    EXPECT_EQ(eight[0], 0x80);
    EXPECT_EQ(eight[1], 0x80);
    EXPECT_EQ(eight[2], 0x80);

    // -8388608 (the lowest 24-bit value) at half level; mono takes the left word.
    unsigned char deep[] = {0x00, 0x00, 0x80};
    mme::ApplyGain(Format(false, 24, 1), 0x00008000u, reinterpret_cast<char*>(deep), 1);
    const std::uint32_t raw = deep[0] | (deep[1] << 8) | (static_cast<std::uint32_t>(deep[2]) << 16);
    const std::int32_t value = static_cast<std::int32_t>(raw << 8) >> 8;
    EXPECT_EQ(value, -8388608LL * 0x8000 / 0xFFFF);

    std::int32_t wide[] = {INT32_MIN, INT32_MAX};
    mme::ApplyGain(Format(false, 32, 2), 0x00000000u, reinterpret_cast<char*>(wide), 1);
    EXPECT_EQ(wide[0], 0);
    EXPECT_EQ(wide[1], 0);

    float floats[] = {0.8f, -0.8f};
    mme::ApplyGain(Format(true, 32, 2), 0x8000FFFFu, reinterpret_cast<char*>(floats), 1);
    EXPECT_FLOAT_EQ(floats[0], 0.8f);
    EXPECT_NEAR(floats[1], -0.4f, 1e-4);
}

TEST(SoftwareGain, FullVolumeLeavesTheBytesAlone)
{
    std::vector<char> data = {1, 2, 3, 4, 5, 6};
    const std::vector<char> before = data;
    mme::ApplyGain(Format(false, 24, 2), 0xFFFFFFFFu, data.data(), 1);
    EXPECT_EQ(data, before);
}

} // namespace

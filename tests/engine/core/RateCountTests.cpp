#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "VxWaveCore/RateConverter.h"

namespace {

TEST(RatePoints, BasePointsFollowTheDestinationRate)
{
    const struct {
        int rate;
        int points;
    } cases[] = {{4000, 160}, {8000, 160}, {11025, 160}, {16000, 42}, {22050, 80},  {24000, 42},
                 {32000, 54}, {44100, 40}, {48000, 42},  {96000, 40}, {192000, 40}, {0, 42}};
    for (const auto& c : cases) {
        EXPECT_EQ(wvGetBaseIPPoints(c.rate), c.points) << c.rate;
        EXPECT_EQ(wvGetIPPoints(c.rate), 4 * c.points) << c.rate;
    }
}

TEST(ConvertSamplingRate, DoubleFormRoundsUp)
{
    EXPECT_EQ(ConvertSamplingRate(44100.0, 44100.0, 48000.0), 48000.0);
    EXPECT_EQ(ConvertSamplingRate(1000.0, 44100.0, 48000.0), 1089.0);
    EXPECT_EQ(ConvertSamplingRate(1000.0, 48000.0, 44100.0), 919.0);
    EXPECT_EQ(ConvertSamplingRate(0.0, 48000.0, 44100.0), 0.0);
}

TEST(ConvertSamplingRate, UnsignedFormTruncatesTheRoundedUpCount)
{
    EXPECT_EQ(ConvertSamplingRate(1000u, 44100u, 48000u), 1089);
    EXPECT_EQ(ConvertSamplingRate(44100u, 44100u, 8000u), 8000);
    // Beyond int and with a zero rate it saturates rather than overflow.
    EXPECT_EQ(ConvertSamplingRate(0xFFFFFFFFu, 4000u, 192000u), INT_MAX);
    EXPECT_EQ(ConvertSamplingRate(10u, 0u, 48000u), INT_MAX);
    EXPECT_EQ(ConvertSamplingRate(0u, 0u, 48000u), 0);
}

TEST(ConvertSamplingRate, SixtyFourBitFormMultipliesBySecondArgument)
{
    EXPECT_EQ(ConvertSamplingRate(std::int64_t{44100}, 48000u, 44100u), 48000);
    EXPECT_EQ(ConvertSamplingRate(std::int64_t{1000}, 48000u, 44100u), 1088);
    EXPECT_EQ(ConvertSamplingRate(std::int64_t{-1000}, 48000u, 44100u), -1088);
    // Hours of 192 kHz audio: the product needs more than 64 bits.
    EXPECT_EQ(ConvertSamplingRate(std::int64_t{1} << 50, 192000u, 4000u), (std::int64_t{1} << 50) * 48);
    EXPECT_EQ(ConvertSamplingRate(std::int64_t{5}, 48000u, 0u), 0);
}

}  // namespace

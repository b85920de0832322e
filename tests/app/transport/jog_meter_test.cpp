// The jog dial's speed law and the level meter's scale.
#include "transport/JogSpeed.h"
#include "transport/MeterScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct JogCase {
    int position;
    float raw;
    float snapped;
};

TEST(JogSpeed, PositionsGiveTheirSpeedsAndSnapToRoundOnes)
{
    const JogCase cases[] = {
        {420, 8.0814f, 8.0f}, {100, 0.3347f, 0.3347f}, {210, 1.0f, 1.0f},
        {-350, -4.0271f, -4.0f}, {1, 0.12498f, 0.12498f}, {-420, -8.0814f, -8.0f},
    };
    for (const JogCase& c : cases) {
        const float v = JogSpeedAtPosition(c.position);
        EXPECT_NEAR(v, c.raw, 1e-3) << c.position;
        EXPECT_NEAR(SnapJogSpeed(v), c.snapped, 1e-3) << c.position;
    }
    EXPECT_EQ(JogSpeedAtPosition(0), 0.0f);
}

TEST(JogSpeed, SnapWindowsAreAsymmetricAroundNormalSpeed)
{
    EXPECT_EQ(SnapJogSpeed(1.14f), 1.0f);  // within +15 %
    EXPECT_EQ(SnapJogSpeed(0.985f), 1.0f); // within -2 %
    EXPECT_EQ(SnapJogSpeed(0.975f), 0.975f);
    EXPECT_EQ(SnapJogSpeed(1.16f), 1.16f);
}

TEST(MeterScale, WidthsFollowTheDecibelScale)
{
    EXPECT_EQ(MeterWidthForLevel(1.0), 771);
    EXPECT_EQ(MeterWidthForLevel(2.0), 840);
    EXPECT_EQ(MeterWidthForLevel(0.0), 0);
    EXPECT_EQ(MeterWidthForLevel(std::pow(10.0, -68.5 / 20)), 0);
    EXPECT_EQ(MeterWidthForLevel(0.5), static_cast<int>((20 * std::log10(0.5) + 68) * kMeterPixelsPerDb));
}

TEST(MeterScale, LevelsOverTheTopStayInsideTheMeter)
{
    for (double level : {2.5, 10.0, 1e6})
        EXPECT_EQ(MeterWidthForLevel(level), kMeterWidth) << level;
}

TEST(MeterScale, PeakMarkSitsOnTheFourPixelGrid)
{
    EXPECT_EQ(PeakMarkLeft(0), -1);
    EXPECT_EQ(PeakMarkLeft(4), -1);
    EXPECT_EQ(PeakMarkLeft(5), 4);
    EXPECT_EQ(PeakMarkLeft(771), 768);
    EXPECT_EQ(PeakMarkLeft(840), 836);
}

} // namespace

// The fader and pan laws against their closed forms, and the level matrix's
// switch of new gains at zero crossings.
#include "playback/LevelCurves.h"
#include "playback/LevelMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(LevelCurvesTest, TheFaderLawFollowsItsClosedFormAcrossTheWholeTable)
{
    for (int p = 0; p <= 255; ++p) {
        const double b = p / 255.0;
        const double expected = std::exp2(5.0 * b - 4.0) - (b < 0.8 ? 0.0625 - b / 12.8 : 0.0);
        EXPECT_NEAR(FaderPositionToGain(p), expected, 1e-12) << p;
    }
    EXPECT_EQ(FaderPositionToGain(0), 0.0);
    EXPECT_EQ(FaderPositionToGain(204), 1.0);
    EXPECT_EQ(FaderPositionToGain(255), 2.0);
    EXPECT_NEAR(FaderPositionToGain(51), 0.078125, 1e-9);
    EXPECT_NEAR(FaderPositionToGain(153), 0.484375, 1e-9);
    EXPECT_NEAR(FaderPositionToGain(230), 1.42386, 1e-5);
}

TEST(LevelCurvesTest, PanWeights)
{
    EXPECT_EQ(PanPositionToWeight(63), 1.0);
    EXPECT_EQ(PanPositionToWeight(64), 1.0);
    EXPECT_EQ(PanPositionToWeight(127), 0.0);
    EXPECT_NEAR(PanPositionToWeight(96), 0.49206, 1e-5);
}

TEST(LevelMatrixTest, UnityCentreAndHardRightPan)
{
    LevelMatrix m;
    ComputeLevelMatrix(&m, 204, 204, 64, true);
    EXPECT_EQ(m.currentA, 1.0f);
    EXPECT_EQ(m.currentD, 1.0f);
    EXPECT_EQ(m.currentB, 0.0f);
    EXPECT_EQ(m.currentC, 0.0f);
    ComputeLevelMatrix(&m, 230, 204, 127, true);
    EXPECT_EQ(m.currentA, 0.0f);
    EXPECT_FLOAT_EQ(m.currentB, static_cast<float>(FaderPositionToGain(230)));
    EXPECT_EQ(m.currentD, 1.0f);
}

TEST(LevelMatrixTest, ANewGainSwitchesInAtTheChannelsFirstZeroCrossing)
{
    LevelMatrix m;
    ComputeLevelMatrix(&m, 204, 204, 64, true);
    ComputeLevelMatrix(&m, 0, 0, 64, false);
    // Left crosses zero at frame 3; right stays positive all block.
    std::vector<float> left = {0.5f, 0.4f, 0.1f, -0.2f, -0.3f};
    std::vector<float> right = {0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    ApplyLevelMatrix(left.data(), right.data(), 5, &m);
    EXPECT_EQ(left, (std::vector<float>{0.5f, 0.4f, 0.1f, 0.0f, 0.0f}));
    EXPECT_EQ(right, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(m.currentA, 0.0f);
    EXPECT_EQ(m.currentD, 1.0f);
    // The right output tries again with the next block; a first sample of 0 switches at once.
    std::vector<float> left2 = {0.3f, 0.3f};
    std::vector<float> right2 = {0.0f, 0.7f};
    ApplyLevelMatrix(left2.data(), right2.data(), 2, &m);
    EXPECT_EQ(right2, (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(m.currentD, 0.0f);
}

TEST(LevelMatrixTest, MergePasteLevelsComeBackAsTheirPositions)
{
    SetMergePasteLevels(204, 230);
    int left = 0;
    int right = 0;
    GetMergePasteLevels(&left, &right);
    EXPECT_EQ(left, 204);
    EXPECT_EQ(right, 230);
    SetMergePasteLevels(300, 0);
    GetMergePasteLevels(&left, &right);
    EXPECT_EQ(left, 204);
    EXPECT_EQ(right, 0);
    SetMergePasteLevels(204, 204);
}

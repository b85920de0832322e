// The strips' value laws: decibel and percent texts, typed tenths, the
// input meter's scale.
#include "mixerwindow/MixerValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MixerValues, GainsReadAsSixTimesLogTwoAndSilenceAsMinusInfinity)
{
    struct {
        float gain;
        const char* text;
        int tenths;
    } cases[] = {{2.0f, "6.0", 60}, {1.0f, "0.0", 0}, {0.5f, "-6.0", -60}, {0.0f, "", -600}, {-1.0f, "", -600}};
    for (const auto& c : cases) {
        EXPECT_EQ(GainText(c.gain), c.text) << c.gain;
        EXPECT_EQ(GainToDecibelTenths(c.gain), c.tenths) << c.gain;
    }
    EXPECT_EQ(GainToDecibelTenths(std::pow(2.0f, -0.2501f / 6.0f)), -3) << "past -2.5 tenths rounds away from zero";
    EXPECT_EQ(GainToDecibelTenths(std::pow(2.0f, 0.2501f / 6.0f)), 3);
}

TEST(MixerValues, TypedTenthsBecomeGainsAndPansWithinTheirLimits)
{
    EXPECT_FLOAT_EQ(DecibelTenthsToGain(60), 2.0f);
    EXPECT_FLOAT_EQ(DecibelTenthsToGain(100), 2.0f);
    EXPECT_FLOAT_EQ(DecibelTenthsToGain(-600), 1.0f / 1024.0f);
    EXPECT_FLOAT_EQ(DecibelTenthsToGain(0), 1.0f);
    EXPECT_FLOAT_EQ(TenthsToPan(1500), 1.0f);
    EXPECT_FLOAT_EQ(TenthsToPan(-50), 0.475f);
    EXPECT_FLOAT_EQ(TenthsToPan(-5000), 0.0f);
    EXPECT_EQ(PanToTenths(0.0f), -1000);
    EXPECT_EQ(PanToTenths(1.0f), 1000);
    EXPECT_EQ(PanText(0.0f), "-100.0");
    EXPECT_EQ(PanText(0.5f), "0.0");
    EXPECT_EQ(PanText(1.0f), "100.0");
}

TEST(MixerValues, TheInputMeterSpansMinus38ToPlus6Decibels)
{
    EXPECT_EQ(InputMeterValue(0.0f), 0);
    EXPECT_EQ(InputMeterValue(1.0f), 220);
    EXPECT_EQ(InputMeterValue(0.5f), 185);
    EXPECT_EQ(InputMeterValue(4.0f), 255) << "limited at +6 dB";
    EXPECT_EQ(InputMeterValue(1e-6f), 0) << "limited at -38 dB";
    EXPECT_EQ(OutputMeterValue(1.0f), 219);
    EXPECT_EQ(OutputMeterValue(2.0f), 255);
    EXPECT_EQ(OutputMeterValue(0.0f), 0);
}

} // namespace

// Level meters: hold-and-decay ballistics, the host layer's LED scales,
// clip lights by mode and hold time, group channel setup and the group's
// rendering into its cached image.
#include "RenderOnce.h"
#include "TestLook.h"
#include "builtin/gui/FrameworkImages.h"
#include "builtin/gui/Meters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

juce::Time At(juce::int64 ms)
{
    return juce::Time(1000000 + ms);
}

TEST(MeterBallistics, HoldsThenFallsByElapsedOverDecay)
{
    MeterBallistics b{-100.0f, At(0), 10, 50, -100.0f, false};
    b.Push(-10.0f, At(0));
    EXPECT_TRUE(b.holding);
    EXPECT_FLOAT_EQ(b.GetValue(At(10)), -10.0f) << "still holding at the hold time";
    EXPECT_FLOAT_EQ(b.GetValue(At(11)), -10.0f) << "the hold ends here";
    EXPECT_FLOAT_EQ(b.GetValue(At(61)), -11.0f) << "1 dB per 50 ms";
    b.Push(-20.0f, At(61));
    EXPECT_FLOAT_EQ(b.value, -11.0f) << "a lower level is ignored";
    b.Push(-3.0f, At(62));
    EXPECT_FLOAT_EQ(b.value, -3.0f) << "a louder level is taken at once";
    EXPECT_FLOAT_EQ(b.GetValue(At(100000)), -3.0f) << "the hold ends at the first look after it";
    EXPECT_FLOAT_EQ(b.GetValue(At(200000)), -100.0f) << "floors at the target";

    MeterBallistics forever{0.0f, At(0), kHoldForever, 50, 0.0f, false};
    forever.Push(2.0f, At(0));
    EXPECT_FLOAT_EQ(forever.GetValue(At(1000000)), 2.0f);
}

struct ScaleCase {
    int style;
    float db;
    int litSteps;
    int totalSteps;
};

class HostScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(HostScale, LightsTheStepTheLevelFallsIn)
{
    const auto c = GetParam();
    QVTIOMeterGroup group(c.style);
    IODrawableMeter meter(c.style);
    group.SetupMeterScale(&meter);
    EXPECT_NEAR(meter.MapToScale(c.db), static_cast<float>(c.litSteps) / static_cast<float>(c.totalSteps), 1e-6)
        << c.db << " dB";
}

INSTANTIATE_TEST_SUITE_P(Styles, HostScale,
                         testing::Values(ScaleCase{0x200002, -20.5f, 20, 40}, ScaleCase{0x200002, -39.5f, 1, 40},
                                         ScaleCase{0x200002, -100.0f, 0, 40}, ScaleCase{0x200002, 0.0f, 40, 40},
                                         ScaleCase{0x200004, 6.02f, 35, 35}, ScaleCase{0x200004, -52.0f, 0, 35},
                                         ScaleCase{0x200004, -51.0f, 1, 35}, ScaleCase{0x200004, -17.5f, 18, 35}, ScaleCase{0x200000, -18.0f, 14, 31},
                                         ScaleCase{0x200001, 0.5f, 22, 40}, ScaleCase{0x200003, -43.0f, 0, 30}));

TEST(IODrawableMeter, ConvertsLinearLevelsToDecibels)
{
    QVTIOMeterGroup group(0x200004);
    IODrawableMeter meter(0x200004);
    group.SetupMeterScale(&meter);
    meter.SetLevel(0.0f);
    meter.Tick();
    EXPECT_FLOAT_EQ(meter.GetDrawnValue(), 0.0f) << "-100 dB is below the scale";
    meter.SetLevel(2.0f);
    meter.Tick();
    EXPECT_FLOAT_EQ(meter.GetDrawnValue(), 1.0f) << "+6 dB fills it";
    EXPECT_FLOAT_EQ(meter.GetPeakProportion(), 1.0f);
    EXPECT_FALSE(meter.Tick()) << "nothing changed since";
}

TEST(ClipLight, LightsAboveFullScaleAndHoldsForItsTime)
{
    ClipLightDrawableMeter light(0);
    light.SetHoldTime(200);
    light.SetLevel(1.0f);
    light.Tick();
    EXPECT_FALSE(light.IsLit()) << "a full-scale peak does not light mode 1";
    light.SetLevel(1.01f);
    EXPECT_TRUE(light.Tick());
    EXPECT_TRUE(light.IsLit());
    juce::Thread::sleep(120);
    light.Tick();
    EXPECT_TRUE(light.IsLit()) << "within the hold time";
    juce::Thread::sleep(200);
    light.Tick();
    juce::Thread::sleep(70);
    light.Tick();
    EXPECT_FALSE(light.IsLit()) << "falls within 50 ms after the hold";

    ClipLightDrawableMeter threshold(0);
    threshold.SetMode(3);
    threshold.SetThreshold(0.5f);
    threshold.SetLevel(0.5f);
    threshold.Tick();
    EXPECT_TRUE(threshold.IsLit());
}

TEST(IOMeterGroup, HostGroupTakesZeroToTwoChannelsAndTheHoldPreference)
{
    QVTIOMeterGroup group(0x200002);
    EXPECT_EQ(group.getWidth(), 36);
    EXPECT_EQ(group.getHeight(), 209);
    group.SetNumMeterChannels(2);
    ASSERT_EQ(group.GetNumChannels(), 2);
    group.SetNumMeterChannels(3);
    EXPECT_EQ(group.GetNumChannels(), 2);
    EXPECT_EQ(group.GetClipLight(1)->getX(), 11 + 14) << "clip lights spaced by the style";
    EXPECT_EQ(group.GetMeter(0)->getY(), 6 + 2);
    EXPECT_EQ(group.GetClipLight(0)->Ballistics().holdTime, kHoldForever);
    group.SetNumMeterChannels(0);
    EXPECT_EQ(group.GetMeter(0), nullptr);
}

TEST(IOMeterGroup, ClickingOneClipLightClearsAllOfTheGroup)
{
    QVTIOMeterGroup group(0x200002);
    group.Stop(); // rendered by the test alone
    group.SetNumMeterChannels(2);
    group.SetChannelLevel(0, 1.5f);
    group.SetChannelLevel(1, 1.5f);
    group.SetChannelLevel(5, 1.5f);
    auto image = FlatImage(36, 209, juce::Colours::transparentBlack);
    group.setVisible(true);
    {
        juce::Graphics g(image);
        group.RenderMeters(g);
    }
    ASSERT_TRUE(group.GetClipLight(0)->IsLit());
    ASSERT_TRUE(group.GetClipLight(1)->IsLit());
    const auto now = juce::Time::getCurrentTime();
    group.GetClipLight(1)->mouseDown(juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 0,
                                                      0, 0, 0, 0, group.GetClipLight(1), group.GetClipLight(1), now,
                                                      {}, now, 1, false));
    juce::Graphics g(image);
    group.RenderMeters(g);
    EXPECT_FALSE(group.GetClipLight(0)->IsLit());
    EXPECT_FALSE(group.GetClipLight(1)->IsLit());
}

TEST(IOMeterGroup, RendersMetersFilledFromTheBottom)
{
    QVTIOMeterGroup group(0x200002);
    group.Stop(); // rendered by the test alone
    group.SetNumMeterChannels(2);
    group.setVisible(true);
    group.SetChannelLevel(0, std::pow(10.0f, -20.5f / 20.0f)); // 20 of 40 steps
    group.SetChannelLevel(1, 0.0f);
    bool kept = false;
    const juce::Image image = RenderOnce(group, &kept);
    ASSERT_TRUE(kept);
    const auto* meter = group.GetMeter(0);
    const int x = meter->getX() + 5;
    const int top = meter->getY();
    EXPECT_EQ(image.getPixelAt(x, top + 10).getARGB(), kMeterEmpty);
    EXPECT_EQ(image.getPixelAt(x, top + 49).getARGB(), kMeterEmpty) << "upper half dark";
    EXPECT_EQ(image.getPixelAt(x, top + 50).getARGB(), kMeterFull) << "lower half lit";
    EXPECT_EQ(image.getPixelAt(x, top + 99).getARGB(), kMeterFull);
    const int x1 = group.GetMeter(1)->getX() + 5;
    EXPECT_EQ(image.getPixelAt(x1, top + 99).getARGB(), kMeterEmpty) << "a silent channel is empty";
    EXPECT_EQ(image.getPixelAt(group.GetClipLight(0)->getX() + 3, 2).getARGB(),
              FrameworkImages::ClipLight(false).getPixelAt(3, 2).getARGB()) << "clip light drawn unlit";

    group.setVisible(false);
    RenderOnce(group, &kept);
    EXPECT_FALSE(kept) << "a hidden group renders nothing";
}

} // namespace

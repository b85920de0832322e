// The limiter's DSP object: parameters turned into engine settings,
// latency by rate, the Effect In switch, and the five meter values.
#include "eqreverb/LimiterDSP.h"
#include "eqreverb/LimiterDefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void Block(Limiter_DSP& dsp, float level, int n = 480)
{
    std::vector<float> l(static_cast<size_t>(n)), r(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        l[i] = r[i] = level * static_cast<float>(std::sin(i * 0.13));
    float* ch[] = {l.data(), r.data()};
    dsp.Process(ch, n);
}

} // namespace

TEST(LimiterDSP, LatencyIsTheLookAhead)
{
    const double cases[][2] = {{44100, 20}, {48000, 20}, {88200, 40}, {96000, 40}, {176400, 80}, {192000, 80}, {22050, 20}};
    for (const auto& c : cases) {
        Limiter_DSP dsp;
        dsp.Prepare(c[0], 2, 512);
        EXPECT_EQ(dsp.GetLatency(), static_cast<int>(c[1])) << c[0];
        EXPECT_EQ(dsp.Engine().LookAheadLength(), static_cast<int>(c[1])) << c[0];
    }
}

TEST(LimiterDSP, DefaultsBecomeEngineSettings)
{
    Limiter_DSP dsp;
    dsp.Prepare(48000.0, 2, 512);
    const float defaults[] = {0.0f, 0.005f, 0.05f, 50.0f, 0.0f, 0.0f, -0.05445f, 1.0f, 0.0f, 1.0f};
    for (int i = 0; i < kLimiterParameterCount; ++i)
        dsp.SetParameter(i, defaults[i]);
    const CDynNative& e = dsp.Engine();
    EXPECT_NEAR(e.attackStep, 1000.0 / (48000.0 * 0.005), 1e-6);
    EXPECT_NEAR(e.releaseStep, -1000.0 / (48000.0 * 50.0), 1e-9);
    EXPECT_NEAR(e.holdStep, 0.5 / 48000.0 / 0.05, 1e-9);
    EXPECT_NEAR(e.thresholdLog, 0.124572312, 1e-9);
    EXPECT_NEAR(e.outGainTarget, 0.99375, 1e-5);
    EXPECT_EQ(e.inGainTarget, 1.0);
    EXPECT_EQ(e.warmthMix, 0.0);
    EXPECT_TRUE(e.meterModePeak);
    EXPECT_TRUE(e.limitEnabled);
    EXPECT_TRUE(e.warmthEnabled);
    EXPECT_FALSE(e.ditherOff);

    // Out: 0 dB both ways and no dither; In again: the stored gains come back unsent.
    dsp.SetParameter(kLimiterInputGain, 6.0f);
    dsp.SetParameter(kLimiterEffectIn, 0.0f);
    EXPECT_EQ(e.inGainTarget, 1.0);
    EXPECT_EQ(e.outGainTarget, 1.0);
    EXPECT_TRUE(e.ditherOff);
    EXPECT_FALSE(e.warmthEnabled);
    EXPECT_EQ(e.limitAmountTarget, 0.0);
    dsp.SetParameter(kLimiterEffectIn, 1.0f);
    EXPECT_NEAR(e.inGainTarget, std::pow(10.0, 0.3), 1e-6);
    EXPECT_NEAR(e.outGainTarget, 0.99375, 1e-5);

    const double before = e.thresholdLog;
    dsp.SetParameter(10, 5.0f);
    dsp.SetParameter(-1, 5.0f);
    EXPECT_EQ(e.thresholdLog, before);
}

TEST(LimiterDSP, MeterRecord)
{
    Limiter_DSP dsp;
    dsp.Prepare(48000.0, 2, 512);
    dsp.SetParameter(kLimiterThreshold, -6.0f);
    dsp.SetParameter(kLimiterAttack, 0.005f);
    dsp.SetParameter(kLimiterRelease, 50.0f);
    dsp.SetParameter(kLimiterHold, 0.05f);
    dsp.SetParameter(kLimiterEffectIn, 1.0f);
    dsp.SetParameter(kLimiterMeterMode, 1.0f);
    for (int i = 0; i < 10; ++i)
        Block(dsp, 0.9f);
    float m[5] = {};
    dsp.GetMeterData(m);
    EXPECT_NEAR(m[0], 0.9f, 0.01f);
    EXPECT_NEAR(m[1], 0.9f, 0.01f);
    EXPECT_NEAR(m[2], 0.5f, 0.03f);
    EXPECT_GT(m[4], 4.0f); // dB of reduction, positive
    EXPECT_LT(m[4], 6.0f);

    // Average mode: the RMS of the output, then 0 until the next block.
    dsp.SetParameter(kLimiterMeterMode, 0.0f);
    Block(dsp, 0.9f);
    dsp.GetMeterData(m);
    EXPECT_NEAR(m[2], 0.5f / std::sqrt(2.0f) / std::sqrt(2.0f), 0.05f); // half of one block's mean square
    float again[5] = {};
    dsp.GetMeterData(again);
    EXPECT_EQ(again[2], 0.0f);
    EXPECT_EQ(again[3], 0.0f);

    // A block longer than the prepared length is still metered over all of it.
    Block(dsp, 0.9f, 2000);
    dsp.GetMeterData(m);
    EXPECT_GT(m[2], 0.2f);

    dsp.Reset();
    dsp.GetMeterData(m);
    EXPECT_EQ(m[4], 0.0f);
}

TEST(LimiterDSP, OtherChannelCountsPassUntouched)
{
    Limiter_DSP dsp;
    dsp.Prepare(48000.0, 4, 64);
    std::vector<float> a(64, 0.7f);
    float* ch[] = {a.data(), a.data(), a.data(), a.data()};
    dsp.Process(ch, 64);
    EXPECT_EQ(a, std::vector<float>(64, 0.7f));
}

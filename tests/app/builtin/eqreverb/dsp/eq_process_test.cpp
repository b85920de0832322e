// The equaliser engine over real units: neutral path, gain smoothing
// without zipper steps, meters, and a designed band measured through it.
#include "Response.h"

#include "eqreverb_dsp/EqProcess.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eqreverb_test;

namespace {

struct Units {
    CFilterSection sections[5];
    CSlopeFilter slopes[2];
    CFilterSection* s[5] = {&sections[0], &sections[1], &sections[2], &sections[3], &sections[4]};
    CSlopeFilter* f[2] = {&slopes[0], &slopes[1]};
    Units() { slopes[1].mode = CSlopeFilter::kLowPass; }
};

} // namespace

TEST(EqProcess, NeutralPathReturnsTheInputAtFloatPrecision)
{
    Units u;
    CTorvelEqProcess eq(u.s, u.f);
    std::vector<float> l(256), r(256), inL(256), inR(256);
    for (int i = 0; i < 256; ++i) {
        inL[i] = l[i] = 0.7f * std::sin(i * 0.1f);
        inR[i] = r[i] = -0.2f + i * 1e-3f;
    }
    eq.ProcessBlockStereoFloat(l.data(), r.data(), l.data(), r.data(), 256, true, false);
    // Each channel carries the sample's denormal offset twice.
    for (int i = 0; i < 256; ++i) {
        const double twice = i % 2 ? -1.4e-14 : 1.4e-14;
        ASSERT_EQ(l[i], static_cast<float>(inL[i] + twice)) << i;
        ASSERT_EQ(r[i], static_cast<float>(inR[i] + twice)) << i;
    }

    // A mono zero is processed as the denormal offset, so it leaves non-zero.
    float zero = 0.0f;
    eq.ProcessBlockMonoFloat(&zero, &zero, 1, true, false);
    EXPECT_EQ(std::fabs(zero), 7e-15f);
}

TEST(EqProcess, GainStepFollowsTheSmoothingCurveWithoutZipper)
{
    for (float fs : {48000.0f, 96000.0f}) {
        Units u;
        CTorvelEqProcess eq(u.s, u.f);
        eq.SetSampleRate(fs);
        eq.inGainTarget = 2.0;
        const int tau = 256 * RateMultiple(fs);
        double previous = eq.InGain();
        double largestStep = 0.0;
        for (int i = 0; i < 5 * tau; ++i) {
            float x = 0.1f;
            eq.ProcessBlockMonoFloat(&x, &x, 1, true, false);
            largestStep = std::max(largestStep, eq.InGain() - previous);
            previous = eq.InGain();
            if (i + 1 == tau)
                EXPECT_NEAR(eq.InGain(), 2.0 - std::exp(-1.0), 2e-3) << fs;
        }
        // No step is larger than the first one, which is 1/tau of the change.
        EXPECT_LE(largestStep, 1.0 / tau + 1e-12) << fs;
        EXPECT_NEAR(eq.InGain(), 2.0 - std::exp(-5.0), 2e-3) << fs;
    }
}

TEST(EqProcess, MetersHoldPeaksUntilRead)
{
    Units u;
    CTorvelEqProcess eq(u.s, u.f);
    eq.outGainTarget = 0.5;
    float l[3] = {0.1f, -0.8f, 0.2f}, r[3] = {0.3f, 0.0f, -0.4f};
    eq.ProcessBlockStereoFloat(l, r, l, r, 3, true, false);
    const auto m = eq.ReadMeters();
    EXPECT_NEAR(m.inL, 0.8, 1e-6);
    EXPECT_NEAR(m.inR, 0.4, 1e-6);
    EXPECT_NEAR(m.outL, 0.8 * eq.OutGain(), 2e-3);
    const auto again = eq.ReadMeters();
    EXPECT_EQ(again.inL + again.inR + again.outL + again.outR, 0.0);
}

TEST(EqProcess, BothChannelsCarryTheDesignedBandOnceTheGlideEnds)
{
    Units u;
    u.sections[2].type = 5;
    u.sections[2].SetTypeDefaults();
    u.sections[2].enabled = true;
    u.sections[2].frequency = 1000.0;
    u.sections[2].gainDb = 12.0;
    u.sections[2].q = 1.0;
    u.sections[2].Design();
    u.slopes[0].enabled = true;
    u.slopes[0].frequency = 100.0;
    u.slopes[0].slope = 12.0;
    u.slopes[0].Design();
    CTorvelEqProcess eq(u.s, u.f);
    // The right channel advances the glides; the left follows one step behind.
    auto stereo = [&](double x, bool left) {
        float l = static_cast<float>(x), r = static_cast<float>(x);
        eq.ProcessBlockStereoFloat(&l, &r, &l, &r, 1, true, false);
        return left ? l : r;
    };
    // The 100 Hz cut takes under 0.001 dB at 1 kHz.
    const double expected = 12.0;
    for (int i = 0; i < 64 * 2048; ++i)
        stereo(0.0, true);
    EXPECT_NEAR(MeasuredGainDb([&](double x) { return stereo(x, true); }, 1000.0, 48000.0), expected, 0.02);
    EXPECT_NEAR(MeasuredGainDb([&](double x) { return stereo(x, false); }, 1000.0, 48000.0), expected, 0.02);
}

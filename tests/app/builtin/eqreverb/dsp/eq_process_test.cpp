// The equaliser engine over real units: neutral path, gain smoothing
// without zipper steps, meters, and a designed band measured through it.
#include "Response.h"

#include "eqreverb_dsp/EqProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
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

namespace {

struct UnitSetup {
    const char* name;
    bool highPass, lowPass;
    double slope;
    bool sections[5];
    bool settled; // units reset to their designs, else every unit glides first
};

void Configure(Units& u, const UnitSetup& c)
{
    const int types[5] = {1, 5, 5, 5, 2};
    for (int k = 0; k < 5; ++k) {
        CFilterSection& s = u.sections[k];
        s.type = types[k];
        s.SetTypeDefaults();
        s.enabled = c.sections[k];
        s.frequency = 80.0 * (k + 1) * (k + 1);
        s.gainDb = k % 2 ? -7.5 : 9.0;
        s.q = 0.8;
        s.Design();
    }
    const bool cuts[2] = {c.highPass, c.lowPass};
    for (int k = 0; k < 2; ++k) {
        CSlopeFilter& f = u.slopes[k];
        f.enabled = cuts[k];
        f.slope = c.slope;
        f.frequency = k ? 9000.0 : 60.0;
        f.Design();
    }
    if (c.settled) {
        for (CFilterSection& s : u.sections)
            s.Reset();
        for (CSlopeFilter& f : u.slopes)
            f.Reset();
    }
}

// Every active stage's filter state, both channels; float outputs alone
// would hide a difference in the last bits of the double path.
std::vector<double> States(Units& u)
{
    eqreverb_dsp::StereoStage stages[11];
    int count = u.slopes[0].AppendStereoStages(stages);
    count += u.slopes[1].AppendStereoStages(stages + count);
    for (int k = 0; k < 5; ++k)
        count += u.sections[k].AppendStereoStage(stages + count, k + 1);
    std::vector<double> v;
    for (int s = 0; s < count; ++s)
        v.insert(v.end(), {stages[s].left->z1, stages[s].left->z2, stages[s].right->z1, stages[s].right->z2});
    return v;
}

} // namespace

TEST(EqProcess, BlockPathMatchesThePerSamplePathBitForBit)
{
    static constexpr UnitSetup kSetups[] = {
        {"everything in", true, true, 36.0, {true, true, true, true, true}, true},
        {"cuts and three bands", true, true, 36.0, {true, false, true, false, true}, true},
        {"odd slope, no high-pass", false, true, 18.0, {false, true, false, false, true}, true},
        {"sections only", false, false, 6.0, {true, false, false, true, false}, true},
        {"neutral", false, false, 12.0, {false, false, false, false, false}, true},
        {"glides into the block path", true, true, 30.0, {true, false, true, false, true}, false},
    };
    constexpr int kBlock = 512;
    for (const UnitSetup& c : kSetups) {
        Units blockUnits, sampleUnits;
        Configure(blockUnits, c);
        Configure(sampleUnits, c);
        CTorvelEqProcess byBlock(blockUnits.s, blockUnits.f);
        CTorvelEqProcess bySample(sampleUnits.s, sampleUnits.f);
        for (CTorvelEqProcess* eq : {&byBlock, &bySample}) {
            eq->inGainTarget = 1.6;
            eq->outGainTarget = 0.7;
        }
        std::vector<float> l(kBlock), r(kBlock), sl(kBlock), sr(kBlock);
        // Long enough for every glide to end and the block path to take over.
        const int blocks = c.settled ? 8 : 80;
        for (int b = 0; b < blocks; ++b) {
            for (int i = 0; i < kBlock; ++i) {
                const int n = b * kBlock + i;
                sl[i] = l[i] = static_cast<float>(1.3 * std::sin(n * 0.031) * std::sin(n * 0.0007));
                sr[i] = r[i] = static_cast<float>(0.9 * std::sin(n * 0.27 + 1.0));
            }
            if (b == 3)
                std::fill(l.begin(), l.end(), 0.0f), std::fill(sl.begin(), sl.end(), 0.0f);
            // In place, as the effect runs it.
            byBlock.ProcessStereoFloat(l.data(), r.data(), l.data(), r.data(), kBlock, false);
            bySample.ProcessBlockStereoFloat(sl.data(), sr.data(), sl.data(), sr.data(), kBlock, true, false);
            ASSERT_EQ(0, std::memcmp(l.data(), sl.data(), sizeof(float) * kBlock)) << c.name << " block " << b;
            ASSERT_EQ(0, std::memcmp(r.data(), sr.data(), sizeof(float) * kBlock)) << c.name << " block " << b;
            const std::vector<double> states = States(blockUnits), sampleStates = States(sampleUnits);
            ASSERT_EQ(states.size(), sampleStates.size()) << c.name;
            for (size_t k = 0; k < states.size(); ++k)
                ASSERT_EQ(0, std::memcmp(&states[k], &sampleStates[k], sizeof(double))) << c.name << " block " << b;
        }
        EXPECT_EQ(byBlock.InGain(), bySample.InGain()) << c.name;
        EXPECT_EQ(byBlock.OutGain(), bySample.OutGain()) << c.name;
        EXPECT_EQ(byBlock.DenormalOffset(), bySample.DenormalOffset()) << c.name;
        const auto mb = byBlock.ReadMeters();
        const auto ms = bySample.ReadMeters();
        EXPECT_EQ(mb.inL, ms.inL) << c.name;
        EXPECT_EQ(mb.inR, ms.inR) << c.name;
        EXPECT_EQ(mb.outL, ms.outL) << c.name;
        EXPECT_EQ(mb.outR, ms.outR) << c.name;
        // The state carries on: one more sample on each path still agrees.
        float a = 0.25f, bsample = 0.25f, z = -0.5f, zsample = -0.5f;
        byBlock.ProcessBlockStereoFloat(&a, &z, &a, &z, 1, true, false);
        bySample.ProcessBlockStereoFloat(&bsample, &zsample, &bsample, &zsample, 1, true, false);
        EXPECT_EQ(a, bsample) << c.name;
        EXPECT_EQ(z, zsample) << c.name;
    }
}

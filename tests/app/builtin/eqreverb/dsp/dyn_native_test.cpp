// The limiter engine: unity below the threshold behind the look-ahead, a
// ceiling that no output sample passes, the look-ahead as latency, release
// times as set, Warmth's curve and the meters.
#include "Response.h"

#include "eqreverb_dsp/DynNative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace eqreverb_test;

namespace {

void Configure(CDynNative& d, double thresholdDb, double releaseMs, double holdS = 0.05)
{
    d.attackStep = d.InvRate() / (0.005 * 0.01926591972) * 19.26591972;
    d.releaseStep = -d.InvRate() / (releaseMs * 0.01926591972) * 19.26591972;
    d.holdStep = 0.5 / d.SampleRate() / holdS;
    d.thresholdLog = (thresholdDb - d.thresholdReference) * -CDynNative::kDbToLog;
    d.SetEffectIn(true);
}

std::vector<float> RunBlock(CDynNative& d, std::vector<float> x, bool bypass = false)
{
    std::vector<float> r = x;
    d.ProcessBlockStereoFloat(x.data(), r.data(), x.data(), r.data(), static_cast<int>(x.size()), true, bypass);
    return x;
}

std::vector<float> Sine(double amplitude, double f, double fs, int n, int start = 0)
{
    std::vector<float> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * f * (i + start) / fs));
    return v;
}

} // namespace

TEST(DynNative, BelowThresholdPassesAtUnityBehindTheLookAhead)
{
    CDynNative d;
    Configure(d, 0.0, 50.0);
    const std::vector<float> in = Sine(0.5, 997.0, 48000.0, 4800);
    const std::vector<float> out = RunBlock(d, in);
    for (int i = 20; i < 4800; ++i)
        // The DC remover takes up to 1e-4 of a starting 1 kHz sine.
        ASSERT_NEAR(out[i], in[i - 20], 2e-4) << i;
    for (int i = 0; i < 20; ++i)
        EXPECT_LE(std::fabs(out[i]), 1e-6);
}

TEST(DynNative, OutputNeverPassesTheCeiling)
{
    for (double fs : {48000.0, 96000.0}) {
        for (double threshold : {-6.0, 0.0, 6.0}) {
            CDynNative d;
            d.SetSampleRate(static_cast<float>(fs));
            d.Reset();
            Configure(d, threshold, 50.0);
            // Let the limiting stage fade in, then hit it with bursts 12 dB over.
            RunBlock(d, std::vector<float>(static_cast<size_t>(fs / 10), 0.0f));
            const double ceiling = std::pow(10.0, (threshold + 0.09) / 20.0);
            double loudest = 0.0;
            for (int burst = 0; burst < 4; ++burst) {
                std::vector<float> x = Sine(4.0 * std::pow(10.0, threshold / 20.0), 440.0 + 300 * burst, fs,
                                            static_cast<int>(fs / 20));
                x[100] = static_cast<float>(8.0 * std::pow(10.0, threshold / 20.0)); // a lone spike
                for (float v : RunBlock(d, x))
                    loudest = std::max(loudest, static_cast<double>(std::fabs(v)));
                for (float v : RunBlock(d, Sine(0.05, 1000.0, fs, static_cast<int>(fs / 20))))
                    loudest = std::max(loudest, static_cast<double>(std::fabs(v)));
            }
            EXPECT_LE(loudest, ceiling) << fs << " Hz, threshold " << threshold;
            EXPECT_GT(loudest, ceiling * std::pow(10.0, -0.5 / 20.0)) << fs << " Hz, threshold " << threshold;
        }
    }
}

TEST(DynNative, LimitsFromTheFirstSampleAfterAReset)
{
    // Reset, then the settings, as the DSP object's prepare step does.
    CDynNative d;
    d.Reset();
    Configure(d, 0.0, 50.0);
    const std::vector<float> out = RunBlock(d, Sine(4.0, 440.0, 48000.0, 2400));
    for (float v : out)
        ASSERT_LE(std::fabs(v), std::pow(10.0, 0.09 / 20.0));
}

TEST(DynNative, BypassDelaysByTheLookAheadAndNothingElse)
{
    for (float fs : {44100.0f, 48000.0f, 96000.0f, 192000.0f, 22050.0f}) {
        CDynNative d;
        d.SetSampleRate(fs);
        d.Reset();
        EXPECT_EQ(d.LookAheadLength(), 20 * RateMultiple(fs));
        std::vector<float> in(400);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = 0.3f + 0.001f * static_cast<float>(i); // DC that the remover would take away
        const std::vector<float> out = RunBlock(d, in, true);
        const int n = d.LookAheadLength();
        for (int i = n; i < 400; ++i)
            ASSERT_EQ(out[i], in[i - n]) << fs;
    }
}

TEST(DynNative, ReleaseTimeSetsTheRecovery)
{
    auto recoverySamples = [](double releaseMs) {
        CDynNative d;
        Configure(d, -6.0, releaseMs);
        RunBlock(d, std::vector<float>(4800, 0.0f));
        RunBlock(d, Sine(1.0, 500.0, 48000.0, 4800));
        d.ReadGainReduction();
        // Count blocks of 48 samples until the reduction is under 1 dB.
        for (int block = 0; block < 2000; ++block) {
            RunBlock(d, Sine(0.05, 500.0, 48000.0, 48, block * 48));
            if (-d.ReadGainReduction() / CDynNative::kDbToLog < 1.0)
                return block * 48;
        }
        return -1;
    };
    const int fast = recoverySamples(20.0), slow = recoverySamples(200.0);
    ASSERT_GT(fast, 0);
    ASSERT_GT(slow, 0);
    EXPECT_GT(slow, 4 * fast);
}

TEST(DynNative, WarmthCurve)
{
    CDynNative d;
    d.warmthEnabled = true;
    d.warmthMix = 1.0;
    d.warmthDry = 0.0;
    // Small signals gain about 3.5 dB, full scale leaves at the trim.
    std::vector<float> small = RunBlock(d, Sine(0.01, 1000.0, 48000.0, 9600));
    double peak = 0.0;
    for (int i = 4800; i < 9600; ++i)
        peak = std::max(peak, static_cast<double>(std::fabs(small[i])));
    EXPECT_NEAR(Db(peak / 0.01), Db(1.5 * 0.994276547), 0.05);
    std::vector<float> full = RunBlock(d, std::vector<float>(100, 1.0f));
    EXPECT_NEAR(full[60], 0.994276547, 1e-3);
    std::vector<float> over = RunBlock(d, std::vector<float>(100, 2.0f));
    EXPECT_NEAR(over[60], 0.0, 1e-2); // folded back to 0 at +6 dBFS (less what the DC remover took)
}

TEST(DynNative, MetersReadAndClear)
{
    CDynNative d;
    Configure(d, -6.0, 50.0);
    RunBlock(d, Sine(0.9, 1000.0, 48000.0, 4800));
    EXPECT_NEAR(d.ReadMeter(0), 0.9, 0.01);
    EXPECT_EQ(d.ReadMeter(0), 0.0);
    EXPECT_GT(d.ReadMeter(6), 0.4);
    EXPECT_LT(d.ReadGainReduction(), -2.0 * CDynNative::kDbToLog);
    EXPECT_EQ(d.ReadGainReduction(), 0.0);
    EXPECT_GT(d.ReadMeter(12), 0.0);
    EXPECT_GT(d.ReadMeter(12), 0.0); // followers are not cleared
    EXPECT_EQ(d.ReadMeter(14), 0.0);
}

TEST(DynNative, ChunkedBlockPathMatchesThePerSamplePathBitForBit)
{
    struct Case {
        const char* name;
        double thresholdDb;
        bool warmth;
        bool switchOutMidway;
        int ditherBits; // -1: quantiser off
        double inGain, outGain;
        bool outGainStepMidway;
        double warmthMix;
        float rate = 48000.0f;
    };
    static constexpr Case kCases[] = {
        {"limiting", -6.0, false, false, 0, 1.5, 0.8, false, 0.3},
        {"limiting with warmth, 16-bit dither", -12.0, true, false, 16, 1.5, 0.8, false, 0.3},
        {"switched out, settling", -3.0, true, true, -1, 1.5, 0.8, false, 0.3},
        // Gains at their targets from the start, then one that glides again.
        {"settled gains, then a step", -6.0, true, false, 0, 1.0, 1.0, true, 0.3},
        // Warmth in at 0 %, as a new limiter starts; the signal goes past full scale.
        {"warmth in at 0 %", 6.0, true, false, 0, 1.5, 1.0, false, 0.0},
        // Look-ahead lines of 40 and of 80 samples, longer than a chunk.
        {"96 kHz", -6.0, true, false, 0, 1.5, 0.8, false, 0.3, 96000.0f},
        {"192 kHz, switched out", -6.0, true, true, 16, 1.5, 0.8, true, 0.3, 192000.0f},
    };
    // Block lengths around and across the chunk size.
    const int lengths[] = {512, 127, 128, 129, 1, 200, 63, 512};
    for (const Case& c : kCases) {
        CDynNative chunked;
        chunked.SetSampleRate(c.rate);
        chunked.Reset();
        Configure(chunked, c.thresholdDb, 20.0, 0.01);
        chunked.warmthEnabled = c.warmth;
        chunked.warmthMix = c.warmthMix;
        chunked.warmthDry = 1.0 - c.warmthMix;
        chunked.inGainTarget = c.inGain;
        chunked.outGainTarget = c.outGain;
        chunked.ditherOff = c.ditherBits < 0;
        chunked.SetDitherWordLength(std::max(c.ditherBits, 0));
        // A copy starts its dither noise at the same place.
        CDynNative bySample = chunked;
        int n0 = 0;
        for (size_t b = 0; b < std::size(lengths); ++b) {
            const int n = lengths[b];
            for (CDynNative* d : {&chunked, &bySample}) {
                if (c.switchOutMidway && b == 3)
                    d->SetEffectIn(false);
                if (c.outGainStepMidway && b == 3)
                    d->outGainTarget = 0.9;
            }
            std::vector<float> l(n), r(n);
            for (int i = 0; i < n; ++i) {
                l[i] = static_cast<float>(1.4 * std::sin((n0 + i) * 0.031) * std::sin((n0 + i) * 0.0007 + 0.3));
                r[i] = static_cast<float>(1.1 * std::sin((n0 + i) * 0.27 + 1.0));
            }
            n0 += n;
            std::vector<float> sl = l, sr = r;
            chunked.ProcessStereoFloat(l.data(), r.data(), l.data(), r.data(), n, false);
            bySample.ProcessBlockStereoFloat(sl.data(), sr.data(), sl.data(), sr.data(), n, true, false);
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(l[i], sl[i]) << c.name << " block " << b << " sample " << i;
                ASSERT_EQ(r[i], sr[i]) << c.name << " block " << b << " sample " << i;
            }
            for (int m : {0, 2, 6, 8, 12, 13})
                ASSERT_EQ(chunked.ReadMeter(m), bySample.ReadMeter(m)) << c.name << " meter " << m;
            ASSERT_EQ(chunked.ReadGainReduction(), bySample.ReadGainReduction()) << c.name;
            ASSERT_EQ(chunked.DenormalOffset(), bySample.DenormalOffset()) << c.name;
        }
        // The look-ahead line, the detector and the dither noise carry on alike.
        for (int i = 0; i < 30; ++i) {
            float a = 0.9f, z = -0.9f, sa = 0.9f, sz = -0.9f;
            chunked.ProcessBlockStereoFloat(&a, &z, &a, &z, 1, true, false);
            bySample.ProcessBlockStereoFloat(&sa, &sz, &sa, &sz, 1, true, false);
            ASSERT_EQ(a, sa) << c.name << " sample " << i;
            ASSERT_EQ(z, sz) << c.name << " sample " << i;
        }
    }
}

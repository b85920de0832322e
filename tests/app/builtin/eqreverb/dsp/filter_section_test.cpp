// The self-designing section against the closed forms of its designs: the
// gains it prescribes at the centre, at 0 Hz and at the Nyquist frequency,
// shelves, cuts, the pass-through cases and the coefficient glide.
#include "Response.h"

#include "eqreverb_dsp/FilterSection.h"

#include <gtest/gtest.h>

using namespace eqreverb_test;

namespace {

CFilterSection Section(int type, double fs, double f, double gain, double q, bool shelf = false)
{
    CFilterSection s;
    s.type = type;
    s.SetSampleRate(fs);
    s.enabled = true;
    s.shelf = shelf;
    s.frequency = f;
    s.gainDb = gain;
    s.q = q;
    s.Design();
    s.Reset();
    return s;
}

double GainDb(const CFilterSection& s, int slot, double f)
{
    return Db(std::abs(StoredResponse(s.Target(), f, s.sampleRate)) * CFilterSection::OutputGain(slot));
}

struct PeakCase {
    double gain, centre, atCentre, atNyquist;
};

} // namespace

TEST(FilterSection, PeakingBandMeetsItsPrescribedGains)
{
    // Boosts and cuts mirror each other; the Nyquist gain follows the analogue prototype.
    const PeakCase cases[] = {
        {12.0, 1000.0, 12.0, 0.11}, {-12.0, 1000.0, -12.0, -0.11}, {12.0, 10000.0, 12.0, 6.03}};
    for (const PeakCase& c : cases) {
        const CFilterSection s = Section(5, 48000.0, c.centre, c.gain, 1.0);
        EXPECT_NEAR(GainDb(s, 3, c.centre), c.atCentre, 0.005) << c.gain << " dB at " << c.centre;
        EXPECT_NEAR(GainDb(s, 3, 0.0), 0.0, 0.005) << c.gain << " dB at " << c.centre;
        EXPECT_NEAR(GainDb(s, 3, 24000.0), c.atNyquist, 0.005) << c.gain << " dB at " << c.centre;
    }
}

TEST(FilterSection, ProcessedSineShowsTheDesignedGain)
{
    CFilterSection s = Section(5, 48000.0, 1000.0, 12.0, 1.0);
    EXPECT_NEAR(MeasuredGainDb([&](double x) { return s.ProcessSample(x, 3); }, 1000.0, 48000.0), 12.0, 0.02);
    CFilterSection g = Section(5, 48000.0, 1000.0, 12.0, 1.0);
    EXPECT_NEAR(MeasuredGainDb([&](double x) { return g.ProcessSampleGlide(x, 3); }, 1000.0, 48000.0), 12.0, 0.02);
}

TEST(FilterSection, EveryBandTypeIsUnityInItsSlotAndPeaksAlike)
{
    // type, slot: the band designs differ only by prescale and factor, which
    // the slot's output gain undoes; the high band is the same peaking design.
    const int cases[][2] = {{0, 1}, {3, 2}, {4, 1}, {5, 3}, {6, 4}, {2, 5}};
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0}) {
        const CFilterSection reference = Section(5, fs, 2000.0, 9.0, 2.0);
        for (const auto& c : cases) {
            const CFilterSection s = Section(c[0], fs, 2000.0, 9.0, 2.0);
            for (double f : {0.0, 500.0, 2000.0, 8000.0, fs / 2})
                EXPECT_NEAR(GainDb(s, c[1], f), GainDb(reference, 3, f), 1e-6)
                    << "type " << c[0] << " at " << fs << " Hz, " << f << " Hz";
        }
    }
}

TEST(FilterSection, LowBandPeaksAtItsCentre)
{
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0}) {
        const CFilterSection s = Section(1, fs, 100.0, 10.0, 1.0);
        EXPECT_NEAR(GainDb(s, 1, 100.0), 10.0, 0.05) << fs;
        EXPECT_NEAR(GainDb(s, 1, 0.0), 0.0, 0.01) << fs;
        EXPECT_NEAR(GainDb(s, 1, 5000.0), 0.0, 0.05) << fs;
    }
}

TEST(FilterSection, ShelvesReachTheirGainAtTheirEnd)
{
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0}) {
        for (double gain : {12.0, -12.0}) {
            const CFilterSection low = Section(1, fs, 200.0, gain, 1.0, true);
            EXPECT_NEAR(GainDb(low, 1, 0.0), gain, 0.01) << fs;
            EXPECT_NEAR(GainDb(low, 1, 15000.0), 0.0, 0.05) << fs;
            const CFilterSection high = Section(2, fs, 6000.0, gain, 1.0, true);
            // The Nyquist gain is the analogue prototype's, a little short of the gain.
            EXPECT_NEAR(GainDb(high, 5, fs / 2), gain, 0.03) << fs;
            EXPECT_NEAR(GainDb(high, 5, 0.0), 0.0, 0.01) << fs;
            EXPECT_NEAR(GainDb(high, 5, 100.0), 0.0, 0.05) << fs;
        }
    }
}

TEST(FilterSection, LowShelfOvershootDipsJustAboveTheCorner)
{
    CFilterSection s = Section(1, 48000.0, 200.0, 12.0, 1.0, true);
    s.overshoot = 0.25;
    s.Design();
    double lowest = 0.0;
    for (double f = 200.0; f < 4000.0; f *= 1.02)
        lowest = std::min(lowest, GainDb(s, 1, f));
    EXPECT_LT(lowest, -0.15);
    EXPECT_GT(lowest, -2.0);
    EXPECT_NEAR(GainDb(s, 1, 0.0), 12.0, 0.01);
    // Without overshoot the shelf falls monotonically to 0 dB.
    s.overshoot = 0.0;
    s.Design();
    double previous = GainDb(s, 1, 1.0);
    for (double f = 2.0; f < 20000.0; f *= 1.05) {
        const double g = GainDb(s, 1, f);
        EXPECT_LE(g, previous + 1e-9) << f;
        EXPECT_GT(g, -1e-6) << f;
        previous = g;
    }
}

TEST(FilterSection, CutTypesAreSecondOrderButterworth)
{
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0}) {
        const CFilterSection hp = Section(7, fs, 1000.0, 0.0, 1.0);
        EXPECT_NEAR(GainDb(hp, 1, 1000.0), -3.01, 0.02) << fs;
        EXPECT_NEAR(GainDb(hp, 1, 125.0) - GainDb(hp, 1, 62.5), 12.0, 0.1) << fs;
        EXPECT_NEAR(GainDb(hp, 1, fs / 2), 0.0, 0.01) << fs;
        EXPECT_EQ(hp.Slope(), 12.0);
        const CFilterSection lp = Section(8, fs, 1000.0, 0.0, 1.0);
        EXPECT_NEAR(GainDb(lp, 5, 1000.0), -3.01, 0.02) << fs;
        EXPECT_NEAR(GainDb(lp, 5, 0.0), 0.0, 0.01) << fs;
        if (fs >= 96000.0)
            EXPECT_NEAR(GainDb(lp, 5, 4000.0) - GainDb(lp, 5, 8000.0), 12.0, 0.4) << fs;
    }
}

TEST(FilterSection, PassThroughSets)
{
    struct Case {
        const char* title;
        double fs, q, gain;
    } cases[] = {{"Q 0", 48000.0, 0.0, 6.0}, {"rate 0", 0.0, 1.0, 6.0}};
    for (const Case& c : cases) {
        const CFilterSection s = Section(5, c.fs, 1000.0, c.gain, c.q);
        EXPECT_EQ(s.Target()[0], 0.125) << c.title;
        for (int i = 1; i < 5; ++i)
            EXPECT_EQ(s.Target()[i], 0.0) << c.title;
    }
    // 0 dB is designed just off unity and passes within rounding.
    CFilterSection flat = Section(5, 48000.0, 1000.0, 0.0, 1.0);
    for (int i = 0; i < 200; ++i) {
        const double x = std::sin(i * 0.3);
        EXPECT_NEAR(flat.ProcessSample(x, 3), x, 1e-6);
    }
}

TEST(FilterSection, SwitchedOffSectionGlidesThenPassesBitForBit)
{
    CFilterSection s = Section(5, 48000.0, 1000.0, 12.0, 1.0);
    s.enabled = false;
    s.Design();
    EXPECT_EQ(s.GlideCount(), 8 * 512);
    EXPECT_FALSE(s.Active());
    // Still filtering while it glides towards the pass-through set.
    EXPECT_NE(s.ProcessSampleGlide(0.5, 3), 0.5);
    int calls = 1;
    while (s.GlideCount() >= 0) {
        s.ProcessSampleGlide(0.0, 3);
        ++calls;
    }
    EXPECT_EQ(calls, 8 * 512 + 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.Current()[i], s.Target()[i]);
    for (double x : {0.1234567, -0.9, 1e-30})
        EXPECT_EQ(s.ProcessSampleGlide(x, 3), x);
}

TEST(FilterSection, GlideIsExponentialWithOneBlockTimeConstant)
{
    for (double fs : {48000.0, 96000.0, 192000.0}) {
        CFilterSection s = Section(5, fs, 1000.0, 0.0, 1.0);
        const double start = s.Current()[0];
        s.gainDb = 12.0;
        s.Design();
        const double goal = s.Target()[0];
        const int block = s.BlockLength();
        EXPECT_EQ(block, fs > 100000.0 ? 2048 : fs > 50000.0 ? 1024 : 512);
        for (int i = 0; i < block; ++i)
            s.ProcessSampleGlide(0.0, 3);
        // After one block length about 1 - 1/e of the way.
        EXPECT_NEAR((s.Current()[0] - start) / (goal - start), 1.0 - std::exp(-1.0), 0.01) << fs;
    }
}

TEST(FilterSection, TypeDefaultsSeedThePassThroughValue)
{
    const double expected[][2] = {{1, 400.0}, {2, 20000.0}, {4, 600.0}, {5, 6000.0}, {6, 18000.0}};
    const double b0[] = {0.35355339, 0.0390625, 0.35355339, 0.125, 0.1};
    for (int i = 0; i < 5; ++i) {
        CFilterSection s;
        s.type = static_cast<int>(expected[i][0]);
        s.SetTypeDefaults();
        EXPECT_EQ(s.frequency, expected[i][1]);
        EXPECT_EQ(s.Current()[0], b0[i]);
        // The seed through the type's slot is unity.
        const int slot[] = {1, 5, 1, 3, 4};
        EXPECT_NEAR(b0[i] * 2.0 * CFilterSection::OutputGain(slot[i]), 1.0, 1e-7) << s.type;
    }
}

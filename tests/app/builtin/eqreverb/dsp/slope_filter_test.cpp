// The cut filters: Butterworth responses of every slope at the usual rates,
// the slope steps, the off responses and the two glide speeds.
#include "Response.h"

#include "eqreverb_dsp/SlopeFilter.h"

#include <gtest/gtest.h>

using namespace eqreverb_test;

namespace {

CSlopeFilter Filter(int mode, double fs, double f, double slope, bool enabled = true)
{
    CSlopeFilter s;
    s.mode = mode;
    s.SetSampleRate(fs);
    s.frequency = f;
    s.slope = slope;
    s.enabled = enabled;
    s.Design();
    s.Reset();
    return s;
}

double GainDb(const CSlopeFilter& s, double f)
{
    std::complex<double> h = 1.0;
    for (int k = 0; k < 3; ++k)
        h *= StoredResponse(s.Target() + 5 * k, f, s.sampleRate);
    if (s.mode != CSlopeFilter::kLowPass)
        h *= 4.0;
    return Db(std::abs(h));
}

} // namespace

TEST(SlopeFilter, EverySlopeIsButterworthAtEveryRate)
{
    for (double fs : {44100.0, 48000.0, 96000.0, 192000.0}) {
        for (int order = 1; order <= 6; ++order) {
            const double slope = 6.0 * order;
            const CSlopeFilter hp = Filter(0, fs, 200.0, slope);
            EXPECT_NEAR(GainDb(hp, 200.0), -3.01, 0.02) << fs << " Hz, " << slope;
            EXPECT_NEAR(GainDb(hp, fs / 2), 0.0, 0.01) << fs << " Hz, " << slope;
            // An order gives 20 log10(2) dB per octave, nominally 6.
            const double perOctave = order * 20.0 * std::log10(2.0);
            EXPECT_NEAR(GainDb(hp, 12.5) - GainDb(hp, 6.25), perOctave, 0.02) << fs << " Hz, " << slope;
            const CSlopeFilter lp = Filter(CSlopeFilter::kLowPass, fs, 2000.0, slope);
            EXPECT_NEAR(GainDb(lp, 2000.0), -3.01, 0.02) << fs << " Hz, " << slope;
            EXPECT_NEAR(GainDb(lp, 0.0), 0.0, 0.01) << fs << " Hz, " << slope;
            // Far below the Nyquist frequency the bilinear warp is small.
            const CSlopeFilter lowCorner = Filter(CSlopeFilter::kLowPass, fs, 200.0, slope);
            if (fs >= 96000.0)
                EXPECT_NEAR(GainDb(lowCorner, 1600.0) - GainDb(lowCorner, 3200.0), perOctave, 0.05 * order)
                    << fs << " Hz, " << slope;
        }
    }
}

TEST(SlopeFilter, ProcessedSineShowsTheDesignedCut)
{
    CSlopeFilter hp = Filter(0, 48000.0, 200.0, 24.0);
    EXPECT_NEAR(MeasuredGainDb([&](double x) { return hp.ProcessSample(x); }, 100.0, 48000.0), GainDb(hp, 100.0), 0.02);
    CSlopeFilter lp = Filter(CSlopeFilter::kLowPass, 48000.0, 2000.0, 36.0);
    EXPECT_NEAR(MeasuredGainDb([&](double x) { return lp.ProcessSampleGlide(x); }, 3000.0, 48000.0), GainDb(lp, 3000.0), 0.02);
}

TEST(SlopeFilter, SlopeValuesTakeTheStepWhoseRangeHoldsThem)
{
    const double cases[][2] = {{0.0, 6.0}, {8.9, 6.0}, {9.0, 12.0}, {10.0, 12.0}, {14.9, 12.0},
                               {15.0, 18.0}, {26.0, 24.0}, {27.0, 30.0}, {33.0, 36.0}, {60.0, 36.0}};
    for (const auto& c : cases) {
        const CSlopeFilter given = Filter(0, 48000.0, 200.0, c[0]);
        const CSlopeFilter step = Filter(0, 48000.0, 200.0, c[1]);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(given.Target()[i], step.Target()[i]) << c[0];
    }
}

TEST(SlopeFilter, OffResponsesPassTheSignalUnchanged)
{
    for (int mode : {0, CSlopeFilter::kLowPass}) {
        for (bool rateZero : {false, true}) {
            CSlopeFilter s = Filter(mode, rateZero ? 0.0 : 48000.0, 200.0, 24.0, rateZero);
            EXPECT_EQ(s.Target()[0], mode == CSlopeFilter::kLowPass ? 0.5 : 0.125);
            EXPECT_EQ(s.Target()[5], 0.5);
            EXPECT_EQ(s.Target()[10], 0.5);
            // The rate-0 filter is enabled, so it runs its off response.
            for (double x : {0.3, -0.7, 1e-20})
                EXPECT_EQ(s.ProcessSample(x), x);
        }
    }
}

TEST(SlopeFilter, LargestChangesGlideSixTimesSlower)
{
    struct Case {
        const char* title;
        double slopeFrom, slopeTo;
        bool enabledFrom, enabledTo;
        int count, length;
    } cases[] = {{"36 to 6", 36.0, 6.0, true, true, 384, 24},
                 {"switched off", 12.0, 12.0, true, false, 384, 24},
                 {"switched on", 12.0, 12.0, false, true, 64, 4},
                 {"36 to 12", 36.0, 12.0, true, true, 64, 4}};
    for (double fs : {48000.0, 96000.0, 192000.0}) {
        const int base = fs > 100000.0 ? 2048 : fs > 50000.0 ? 1024 : 512;
        for (const Case& c : cases) {
            CSlopeFilter s = Filter(0, fs, 200.0, c.slopeFrom, c.enabledFrom);
            s.slope = c.slopeTo;
            s.enabled = c.enabledTo;
            s.Design();
            EXPECT_EQ(s.GlideCount(), c.count * base) << c.title << " at " << fs;
            EXPECT_EQ(s.GlideLength(), c.length * base) << c.title << " at " << fs;
        }
    }
}

TEST(SlopeFilter, GlideEndsExactlyOnTheTarget)
{
    CSlopeFilter s = Filter(0, 48000.0, 200.0, 12.0);
    s.frequency = 400.0;
    s.Design();
    while (s.GlideCount() >= 0)
        s.ProcessSampleGlide(0.1);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(s.Current()[i], s.Target()[i]);
}

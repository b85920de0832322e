// The engines' own exp and log2 against the C library's, and the lane runs'
// two builds against each other and against one value at a time.
#include "eqreverb_dsp/LaneMath.h"
#include "eqreverb_dsp/LaneRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Ulps(double got, double want)
{
    return std::fabs(got - want) / (std::nextafter(std::fabs(want), kInf) - std::fabs(want));
}

} // namespace

TEST(LaneMath, ExpIsWithinTwoUlpOfTheLibrarysAndClampsOutside)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> wide(-708.0, 709.0), gains(-120.0, 0.0);
    double worst = 0.0;
    for (int i = 0; i < 200000; ++i) {
        const double x = i % 2 ? wide(random) : gains(random);
        worst = std::max(worst, Ulps(lanes::Exp(x), std::exp(x)));
    }
    EXPECT_LE(worst, 2.0);
    EXPECT_EQ(lanes::Exp(0.0), 1.0);
    EXPECT_EQ(lanes::Exp(-kInf), lanes::Exp(-708.0));
    EXPECT_GT(lanes::Exp(-kInf), 0.0);
    EXPECT_EQ(lanes::Exp(1000.0), lanes::Exp(709.0));
    EXPECT_TRUE(std::isnan(lanes::Exp(kNaN)));
}

TEST(LaneMath, Log2OfFloatsIsWithinATrillionthAndRoundsAsTheLibrarys)
{
    // Every input the detector gives it: floats from 1e-8 up.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-26.6, 128.0);
    int differ = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const float v = static_cast<float>(std::exp2(exponent(random)));
        if (!(v >= 1e-8f) || std::isinf(v))
            continue;
        const double got = lanes::Log2(static_cast<double>(v)), want = std::log2(static_cast<double>(v));
        ASSERT_NEAR(got, want, 1e-12) << v;
        // As a float it is the rounded exact value; the library's own log2f
        // is off by an ulp now and then.
        const float rounded = static_cast<float>(got), library = std::log2(v);
        ASSERT_LE(std::fabs(rounded - library), std::nextafter(std::fabs(library), static_cast<float>(kInf)) - std::fabs(library));
        differ += rounded != library;
    }
    EXPECT_LT(differ, n / 1000);
    for (double x : {1.0, 2.0, 0.5, 1024.0})
        EXPECT_EQ(lanes::Log2(x), std::log2(x)) << x;
    // Past the range it stays finite.
    EXPECT_TRUE(std::isfinite(lanes::Log2(kInf)));
    EXPECT_TRUE(std::isfinite(lanes::Log2(kNaN)));
}

TEST(LaneRuns, BothBuildsGiveTheBitsOfOneValueAtATime)
{
    const laneruns::Set* avx2 = laneruns::Avx2();
    if (!avx2)
        GTEST_SKIP() << "no AVX2 on this processor";
    const laneruns::Set& baseline = laneruns::Baseline();
    EXPECT_EQ(&laneruns::Chosen(), avx2);

    // Line values around the threshold, tiny, zero, negative, past full scale.
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> level(-0.3, 0.3);
    constexpr int kMost = 70;
    std::vector<double> lineL(kMost), lineR(kMost), limitValue(kMost);
    for (int i = 0; i < kMost; ++i) {
        lineL[i] = i % 9 == 0 ? 0.0 : i % 7 == 0 ? 1e-17 : level(random);
        lineR[i] = i % 5 == 0 ? -2.0 : level(random);
        limitValue[i] = i % 4 == 0 ? 0.0 : i % 6 == 0 ? 1e-3 : -0.1 * std::fabs(level(random));
    }
    for (int n = 0; n <= kMost; ++n) {
        std::vector<double> levels[2], peaks[2], gains[2];
        int k = 0;
        for (const laneruns::Set* set : {&baseline, avx2}) {
            levels[k].assign(n + 5, -0.5);
            levels[k][2] = 0.25; // a loud level before the run
            peaks[k].assign(n, 0.0);
            gains[k].assign(n, 0.0);
            set->levelLogs(lineL.data(), lineR.data(), levels[k].data() + 5, peaks[k].data(), n);
            set->gains(limitValue.data(), gains[k].data(), n);
            ++k;
        }
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(levels[0][i + 5], levels[1][i + 5]) << n << " at " << i;
            ASSERT_EQ(peaks[0][i], peaks[1][i]) << n << " at " << i;
            ASSERT_EQ(gains[0][i], gains[1][i]) << n << " at " << i;
            // The last value of a run is one value alone.
            double one[6] = {}, peak1 = 0.0, gain1 = 0.0;
            baseline.levelLogs(&lineL[i], &lineR[i], one + 5, &peak1, 1);
            ASSERT_EQ(one[5], levels[0][i + 5]) << n << " at " << i;
            baseline.gains(&limitValue[i], &gain1, 1);
            ASSERT_EQ(gain1, gains[0][i]) << n << " at " << i;
        }
        // The six-sample maxima, the loud level before the run included.
        for (int i = 0; i < n; ++i) {
            double m = levels[0][i + 5];
            for (int t = 1; t <= 5; ++t)
                m = std::max(m, levels[0][i + 5 - t]);
            ASSERT_EQ(peaks[0][i], m) << n << " at " << i;
        }
    }
}

TEST(LaneRuns, BothBuildsDitherAlikeAndStepTheGeneratorsAlike)
{
    const laneruns::Set* avx2 = laneruns::Avx2();
    if (!avx2)
        GTEST_SKIP() << "no AVX2 on this processor";
    for (int bits : {24, 16}) {
        for (bool off : {false, true}) {
            DitherState states[2];
            for (DitherState& s : states) {
                s.a = 123457;
                s.b = 98765;
                if (bits == 16) {
                    s.shift = 17;
                    s.rounding = 8192;
                    s.mask = -16384;
                }
            }
            int k = 0;
            for (int n : {0, 1, 3, 4, 5, 8, 13, 64, 127, 2}) {
                std::vector<double> l[2], r[2];
                for (int j = 0; j < 2; ++j) {
                    l[j].resize(n);
                    r[j].resize(n);
                    for (int i = 0; i < n; ++i) {
                        l[j][i] = 0.7 * std::sin((k + i) * 0.41);
                        // The clamps, the edge below them and a NaN.
                        r[j][i] = (k + i) % 11 == 0 ? 5.0 : (k + i) % 13 == 0 ? std::nextafter(4.0, 0.0)
                                  : (k + i) % 17 == 0 ? kNaN : -0.2;
                    }
                }
                laneruns::Baseline().ditherStereo(states[0], off, l[0].data(), r[0].data(), n);
                avx2->ditherStereo(states[1], off, l[1].data(), r[1].data(), n);
                for (int i = 0; i < n; ++i) {
                    ASSERT_EQ(l[0][i], l[1][i]) << bits << " bits, run of " << n << " at " << i;
                    if (!std::isnan(r[0][i]) || !std::isnan(r[1][i]))
                        ASSERT_EQ(r[0][i], r[1][i]) << bits << " bits, run of " << n << " at " << i;
                }
                ASSERT_EQ(states[0].a, states[1].a) << bits << " bits, run of " << n;
                ASSERT_EQ(states[0].b, states[1].b) << bits << " bits, run of " << n;
                k += n;
            }
        }
    }
}

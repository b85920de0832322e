#include "restoration_dsp/FftSetup.h"
#include "restoration_dsp/RestoreMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Solves the Toeplitz normal equations sum_k a[k] r[|i-k|] = r[i+1] by
// Gaussian elimination, the reference for the recursion.
std::vector<double> SolveNormalEquations(const std::vector<double>& r, int n)
{
    std::vector<std::vector<double>> m(static_cast<size_t>(n), std::vector<double>(static_cast<size_t>(n) + 1));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < n; ++k)
            m[i][k] = r[static_cast<size_t>(std::abs(i - k))];
        m[i][n] = r[static_cast<size_t>(i) + 1];
    }
    for (int c = 0; c < n; ++c)
        for (int i = c + 1; i < n; ++i) {
            const double f = m[i][c] / m[c][c];
            for (int k = c; k <= n; ++k)
                m[i][k] -= f * m[c][k];
        }
    std::vector<double> a(static_cast<size_t>(n));
    for (int i = n - 1; i >= 0; --i) {
        double s = m[i][n];
        for (int k = i + 1; k < n; ++k)
            s -= m[i][k] * a[k];
        a[i] = s / m[i][i];
    }
    return a;
}

std::vector<double> AutocorrelationOfNoise(int lags)
{
    std::mt19937 gen(4);
    std::normal_distribution<double> d;
    std::vector<double> x(400), r(static_cast<size_t>(lags) + 1, 0.0);
    double y = 0.0;
    for (double& v : x)
        v = y = 0.7 * y + d(gen);
    for (int k = 0; k <= lags; ++k)
        for (size_t i = 0; i + k < x.size(); ++i)
            r[k] += x[i] * x[i + k];
    return r;
}

TEST(LevinsonDurbin, SolvesTheNormalEquationsAtEveryOrderShape)
{
    const auto r = AutocorrelationOfNoise(9);
    for (int n : {1, 2, 3, 4, 5, 8, 9}) {
        std::vector<double> a(static_cast<size_t>(n));
        std::vector<double> rows(static_cast<size_t>((n + 1) * (n + 2) / 2));
        ASSERT_TRUE(LevinsonDurbin(1e-12, r.data(), a.data(), rows.data(), n)) << n;
        const auto expected = SolveNormalEquations(r, n);
        for (int k = 0; k < n; ++k)
            ASSERT_NEAR(a[k], expected[k], 1e-9) << "order " << n << " coefficient " << k;
        // The last row is the final order's: 1/E and -a/E.
        double error = r[0];
        for (int k = 0; k < n; ++k)
            error -= a[k] * r[k + 1];
        const double* last = rows.data() + n * (n + 1) / 2;
        EXPECT_NEAR(last[0], 1.0 / error, 1e-9 / error);
        for (int k = 0; k < n; ++k)
            EXPECT_NEAR(last[k + 1], -a[k] / error, 1e-9);
        EXPECT_EQ(rows[0], 1.0 / r[0]);
    }
}

TEST(LevinsonDurbin, FailsWhenThePredictionErrorFallsBelowEps)
{
    const double silent[3] = {0.0, 0.0, 0.0};
    double a[2];
    EXPECT_FALSE(LevinsonDurbin(1e-9, silent, a, nullptr, 2));
    // A pure tone of period 4: order 2 predicts it perfectly (error 0).
    const double tone[4] = {2.0, 0.0, -2.0, 0.0};
    EXPECT_TRUE(LevinsonDurbin(1e-9, tone, a, nullptr, 1));
    EXPECT_FALSE(LevinsonDurbin(1e-9, tone, a, nullptr, 2));
}

TEST(Percentile, AveragesTheTwoValuesAroundItsRank)
{
    Percentile quarter;
    const double values[8] = {8, 1, 7, 2, 6, 3, 5, 4};
    // n = 8 at 25 %: i = 8 / 4 - 1 = 1, the mean of the 2nd and 3rd smallest.
    EXPECT_EQ(quarter.Compute(values, 8), 2.5);
    Percentile half(50.0);
    EXPECT_EQ(half.Compute(values, 8), 5.5);
    // Too few values for the rank: the lowest pair, never outside the array.
    EXPECT_EQ(quarter.Compute(values, 3), 4.0);
    EXPECT_EQ(quarter.Compute(values, 1), 8.0);
    Percentile top(100.0);
    EXPECT_EQ(top.Compute(values, 8), 7.5);
}

TEST(RestoreMath, WindowsOfBothKindsAgree)
{
    for (int n : {4, 31, 512}) {
        std::vector<double> hann(static_cast<size_t>(n)), platformHann(static_cast<size_t>(n), 1.0);
        std::vector<double> blackman(static_cast<size_t>(n), 1.0), platformBlackman(static_cast<size_t>(n), 1.0);
        HannWindow(n, hann.data());
        ApplyHannPlatform(n, platformHann.data());
        ApplyBlackman(n, blackman.data());
        ApplyBlackmanPlatform(n, platformBlackman.data());
        for (int i = 0; i < n; ++i) {
            ASSERT_NEAR(hann[i], 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1)), 1e-15);
            ASSERT_NEAR(platformHann[i], hann[i], 1e-15);
            ASSERT_NEAR(platformBlackman[i], blackman[i], 1e-15);
        }
    }
}

TEST(RestoreMath, CopiesAddsAndConvolves)
{
    double d[6] = {1, 2, 3, 4, 5, 6};
    MoveDoubles(d, d + 2, 4);
    const double moved[6] = {1, 2, 1, 2, 3, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d[i], moved[i]);
    AddDoubles(moved, d, 6);
    EXPECT_EQ(d[5], 8.0);
    const float f[2] = {0.5f, -0.25f};
    CopyFloatToDouble(f, d, 2);
    EXPECT_EQ(d[1], -0.25);

    ConvolveBuffer buffer;
    ASSERT_TRUE(buffer.Prepare(300, 300));
    std::vector<double> a(300, 1.0), b(300, 1.0), out(599);
    Convolve(a.data(), 300, b.data(), 300, out.data(), buffer);
    for (int k = 0; k < 599; ++k)
        ASSERT_NEAR(out[k], std::min(k + 1, 599 - k), 1e-9);
}

TEST(FftSetup, TransformsRoundTrip)
{
    FftSetup fft;
    ASSERT_TRUE(fft.Init(11));
    EXPECT_EQ(fft.Size(), 2048);
    std::vector<double> x(2048), spectrum(2050), back(2048);
    for (int i = 0; i < 2048; ++i)
        x[i] = std::sin(0.01 * i * i);
    fft.Forward(x.data(), spectrum.data());
    fft.Inverse(spectrum.data(), back.data());
    for (int i = 0; i < 2048; ++i)
        ASSERT_NEAR(back[i], x[i], 1e-13);
    fft.Free();
    EXPECT_FALSE(fft.IsReady());
}

} // namespace

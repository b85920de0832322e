#include "vecprim/AlignedBuffer.h"
#include "vecprim/Autocorrelation.h"
#include "vecprim/Convolution.h"
#include "vecprim/VectorOps.h"
#include "vecprim/Windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace {

std::vector<double> Noise(int n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<double> x(static_cast<size_t>(n));
    for (double& v : x)
        v = d(gen);
    return x;
}

std::vector<double> ConvolutionByDefinition(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> out(a.size() + b.size() - 1, 0.0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j)
            out[i + j] += a[i] * b[j];
    return out;
}

TEST(Windows, FollowTheirFormulas)
{
    for (int n : {2, 3, 16, 1025}) {
        std::vector<double> hann(static_cast<size_t>(n)), ones(static_cast<size_t>(n), 1.0), blackman = ones;
        vecprim::HannWindow(n, hann.data());
        std::vector<double> applied = ones;
        vecprim::ApplyHann(n, applied.data());
        vecprim::ApplyBlackman(n, blackman.data());
        for (int i = 0; i < n; ++i) {
            const double phase = 2.0 * std::numbers::pi * i / (n - 1);
            ASSERT_NEAR(hann[i], 0.5 - 0.5 * std::cos(phase), 1e-15);
            ASSERT_EQ(applied[i], hann[i]);
            ASSERT_NEAR(blackman[i], 0.42 - 0.5 * std::cos(phase) + 0.08 * std::cos(2 * phase), 1e-15);
        }
        // Symmetric windows: zero at both ends (Blackman's ends are 0 within rounding).
        EXPECT_NEAR(hann.front(), 0.0, 1e-15);
        EXPECT_NEAR(hann.back(), 0.0, 1e-15);
        EXPECT_NEAR(blackman.back(), 0.0, 1e-15);
    }
    double one = 5.0;
    vecprim::HannWindow(1, &one);
    EXPECT_EQ(one, 1.0);
}

TEST(Convolution, DirectFftAndAutomaticAgreeWithTheDefinition)
{
    struct Case {
        int la, lb;
    };
    vecprim::Convolver convolver;
    ASSERT_TRUE(convolver.Prepare(3000, 700));
    for (const Case c : {Case{1, 1}, Case{1, 7}, Case{5, 3}, Case{64, 64}, Case{100, 700}, Case{3000, 513}}) {
        const auto a = Noise(c.la, 1);
        const auto b = Noise(c.lb, 2);
        const auto expected = ConvolutionByDefinition(a, b);
        std::vector<double> direct(expected.size()), fft(expected.size()), automatic(expected.size());
        vecprim::ConvolveDirect(a.data(), c.la, b.data(), c.lb, direct.data());
        ASSERT_TRUE(convolver.ConvolveFft(a.data(), c.la, b.data(), c.lb, fft.data()));
        convolver.Convolve(a.data(), c.la, b.data(), c.lb, automatic.data());
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_NEAR(direct[i], expected[i], 1e-12) << c.la << "x" << c.lb;
            ASSERT_NEAR(fft[i], expected[i], 1e-11) << c.la << "x" << c.lb;
            ASSERT_NEAR(automatic[i], expected[i], 1e-11) << c.la << "x" << c.lb;
        }
    }
    EXPECT_FALSE(vecprim::Convolver::PrefersFft(8, 5000));
    EXPECT_TRUE(vecprim::Convolver::PrefersFft(1024, 1024));
}

TEST(Convolution, OperandsBeyondThePreparationAreConvolvedDirectly)
{
    vecprim::Convolver convolver;
    ASSERT_TRUE(convolver.Prepare(100, 100));
    const auto a = Noise(400, 5);
    const auto b = Noise(300, 6);
    std::vector<double> out(699, 0.0);
    EXPECT_FALSE(convolver.ConvolveFft(a.data(), 400, b.data(), 300, out.data()));
    convolver.Convolve(a.data(), 400, b.data(), 300, out.data());
    const auto expected = ConvolutionByDefinition(a, b);
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR(out[i], expected[i], 1e-12);
}

TEST(Autocorrelation, IsTheUnnormalisedSumOfLaggedProducts)
{
    const auto x = Noise(37, 9);
    std::vector<double> r(41, -1.0);
    vecprim::Autocorrelate(x.data(), 37, r.data(), 40);
    for (int k = 0; k <= 40; ++k) {
        double expected = 0.0;
        for (int i = 0; i + k < 37; ++i)
            expected += x[i] * x[i + k];
        ASSERT_NEAR(r[k], expected, 1e-13) << "lag " << k;
    }
    EXPECT_EQ(r[40], 0.0);
}

TEST(VectorOps, ElementWiseOperationsAndReductions)
{
    const auto a = Noise(13, 11);
    const auto b = Noise(13, 12);
    double dot = 0.0;
    for (int i = 0; i < 13; ++i)
        dot += a[i] * b[i];
    EXPECT_NEAR(vecprim::Dot(a.data(), b.data(), 13), dot, 1e-15);

    std::vector<double> out(13);
    vecprim::Add(a.data(), b.data(), out.data(), 13);
    for (int i = 0; i < 13; ++i)
        ASSERT_EQ(out[i], a[i] + b[i]);
    vecprim::Scale(a.data(), -2.5, out.data(), 13);
    for (int i = 0; i < 13; ++i)
        ASSERT_EQ(out[i], a[i] * -2.5);
    vecprim::Mul(a.data(), b.data(), out.data(), 13);
    for (int i = 0; i < 13; ++i)
        ASSERT_EQ(out[i], a[i] * b[i]);

    // Six complex values multiplied in place.
    std::vector<double> c = a;
    vecprim::MulComplex(c.data(), b.data(), c.data(), 6);
    for (int k = 0; k < 6; ++k) {
        ASSERT_NEAR(c[2 * k], a[2 * k] * b[2 * k] - a[2 * k + 1] * b[2 * k + 1], 1e-15);
        ASSERT_NEAR(c[2 * k + 1], a[2 * k] * b[2 * k + 1] + a[2 * k + 1] * b[2 * k], 1e-15);
    }
    EXPECT_EQ(c[12], a[12]);

    std::vector<double> m = {-3.0, -1.0, -2.0};
    EXPECT_EQ(vecprim::Max(m.data(), 3), -1.0);
    EXPECT_EQ(vecprim::Max(m.data(), 0), -INFINITY);
    vecprim::Set(0.25, out.data(), 13);
    for (double v : out)
        ASSERT_EQ(v, 0.25);
    vecprim::Copy(a.data(), out.data(), 13);
    EXPECT_EQ(out, a);
}

TEST(AlignedBuffer, IsZeroedAndOnTheBoundary)
{
    for (size_t n : {1u, 3u, 1000u}) {
        vecprim::AlignedBuffer<double> buffer(n);
        ASSERT_EQ(buffer.size(), n);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % vecprim::kAlignment, 0u);
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(buffer[i], 0.0);
    }
    vecprim::AlignedBuffer<double> huge;
    EXPECT_FALSE(huge.Allocate(static_cast<size_t>(-1) / 4));
    EXPECT_TRUE(huge.empty());
}

} // namespace

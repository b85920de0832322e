#include "vecprim/RealFft.h"

#include <gtest/gtest.h>

#include <cmath>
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

// The textbook DFT, bins 0..n/2 as interleaved (re, im).
std::vector<double> DirectDft(const std::vector<double>& x)
{
    const int n = static_cast<int>(x.size());
    std::vector<double> out(static_cast<size_t>(n) + 2);
    for (int k = 0; k <= n / 2; ++k) {
        long double re = 0, im = 0;
        for (int t = 0; t < n; ++t) {
            const long double phase = -2.0L * std::numbers::pi_v<long double> * k * t / n;
            re += x[t] * std::cos(phase);
            im += x[t] * std::sin(phase);
        }
        out[2 * k] = static_cast<double>(re);
        out[2 * k + 1] = static_cast<double>(im);
    }
    return out;
}

TEST(RealFft, ForwardGivesTheDirectDftInCcsOrderAtEveryOrder)
{
    for (int order = 1; order <= 11; ++order) {
        vecprim::RealFft fft;
        ASSERT_TRUE(fft.Init(order));
        const int n = 1 << order;
        EXPECT_EQ(fft.Size(), n);
        const auto x = Noise(n, static_cast<unsigned>(order));
        std::vector<double> spectrum(static_cast<size_t>(n) + 2);
        fft.Forward(x.data(), spectrum.data());
        const auto expected = DirectDft(x);
        for (int i = 0; i < n + 2; ++i)
            ASSERT_NEAR(spectrum[i], expected[i], 1e-11 * n) << "order " << order << " index " << i;
        // The DC and Nyquist bins of a real signal carry no imaginary part.
        EXPECT_EQ(spectrum[1], 0.0);
        EXPECT_EQ(spectrum[static_cast<size_t>(n) + 1], 0.0);
    }
}

TEST(RealFft, InverseIsScaledByOneOverSizeAndKeepsItsInput)
{
    vecprim::RealFft fft;
    ASSERT_TRUE(fft.Init(10));
    const auto x = Noise(1024, 7);
    std::vector<double> spectrum(1026), back(1024);
    fft.Forward(x.data(), spectrum.data());
    const auto kept = spectrum;
    fft.Inverse(spectrum.data(), back.data());
    EXPECT_EQ(spectrum, kept);
    for (int i = 0; i < 1024; ++i)
        ASSERT_NEAR(back[i], x[i], 1e-14);

    // A unit DC bin alone comes back as 1/size everywhere.
    std::vector<double> dc(1026, 0.0);
    dc[0] = 1.0;
    fft.Inverse(dc.data(), back.data());
    for (double v : back)
        ASSERT_NEAR(v, 1.0 / 1024, 1e-18);
}

TEST(RealFft, MisalignedAndInPlaceArraysGiveTheSameResult)
{
    vecprim::RealFft fft;
    ASSERT_TRUE(fft.Init(8));
    const auto x = Noise(256, 3);
    std::vector<double> reference(258);
    fft.Forward(x.data(), reference.data());

    // One double off the allocator's alignment on both sides.
    std::vector<double> in(257), out(259);
    std::copy(x.begin(), x.end(), in.begin() + 1);
    fft.Forward(in.data() + 1, out.data() + 1);
    for (int i = 0; i < 258; ++i)
        ASSERT_EQ(out[i + 1], reference[i]);

    std::vector<double> inPlace(258);
    std::copy(x.begin(), x.end(), inPlace.begin());
    fft.Forward(inPlace.data(), inPlace.data());
    EXPECT_EQ(inPlace, reference);
    fft.Inverse(inPlace.data(), inPlace.data());
    for (int i = 0; i < 256; ++i)
        ASSERT_NEAR(inPlace[i], x[i], 1e-14);
}

TEST(RealFft, RefusesOrdersOutsideItsRange)
{
    vecprim::RealFft fft;
    EXPECT_FALSE(fft.Init(0));
    EXPECT_FALSE(fft.Init(vecprim::RealFft::kMaxOrder + 1));
    EXPECT_FALSE(fft.IsReady());
    EXPECT_EQ(fft.Size(), 0);
}

} // namespace

#include "DsdSignals.h"
#include "Modulator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Modulator, CoefficientsForSixtyFourPhases)
{
    const vxdsd::ModulatorCoefficients c = vxdsd::MakeModulatorCoefficients(64);
    const double a[] = {1.046081, -5.807911, 13.466452, -16.690608, 11.662600, -4.356035, 0.679423, 0};
    const double b[] = {5.95, -15.1725, 21.494375, -18.270219, 9.317812, -2.640047, 0.320577, 0};
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(c.a[static_cast<std::size_t>(k)], a[k], 5e-7) << k;
        EXPECT_NEAR(c.b[static_cast<std::size_t>(k)], b[k], 5e-7) << k;
    }
    // One phase is placed as 64.
    EXPECT_EQ(vxdsd::MakeModulatorCoefficients(1).a, c.a);
    EXPECT_NE(vxdsd::MakeModulatorCoefficients(512).a, c.a);
}

TEST(Modulator, SilenceStartsWithAOneAndIdlesAtZeroMean)
{
    const auto c = vxdsd::MakeModulatorCoefficients(64);
    vxdsd::ModulatorState state{};
    std::vector<float> zeros(8 * 4096, 0.0f);
    std::vector<unsigned char> out(4096);
    vxdsd::ModulateMSB(c, state, zeros.data(), out.data(), zeros.size(), 1, false);
    EXPECT_EQ(out[0] & 0x80, 0x80);
    long ones = 0;
    for (unsigned char v : out)
        ones += __builtin_popcount(v);
    EXPECT_NEAR(static_cast<double>(ones) / (8.0 * out.size()), 0.5, 0.01);
}

TEST(Modulator, MsbAndLsbPackingsAreBitReversedImages)
{
    const auto c = vxdsd::MakeModulatorCoefficients(512);
    const auto x = Sine(8 * 1000, 1000, 2822400, 0.5);
    const std::vector<float> in(x.begin(), x.end());
    vxdsd::ModulatorState s1{}, s2{};
    std::vector<unsigned char> msb(2 * 1000), lsb(2 * 1000);
    // Every second byte: the step leaves the other column alone.
    vxdsd::ModulateMSB(c, s1, in.data(), msb.data() + 1, in.size(), 2, false);
    vxdsd::ModulateLSB(c, s2, in.data(), lsb.data() + 1, in.size(), 2);
    for (std::size_t i = 0; i < 1000; ++i) {
        EXPECT_EQ(msb[2 * i], 0);
        ASSERT_EQ(msb[2 * i + 1], Reverse(lsb[2 * i + 1])) << i;
    }
}

// Sum of +-1 bits over windows: a crude decode good enough to see the loop track its input.
double WindowMean(const std::vector<unsigned char>& bytes, std::size_t fromBit, std::size_t bits)
{
    double sum = 0;
    for (std::size_t n = fromBit; n < fromBit + bits; ++n)
        sum += (bytes[n / 8] >> (7 - n % 8) & 1) ? 1 : -1;
    return sum / static_cast<double>(bits);
}

TEST(Modulator, StaysStableAndRecoversFromOverload)
{
    const auto c = vxdsd::MakeModulatorCoefficients(512);
    vxdsd::ModulatorState state{};
    const std::size_t n = 8 * 100000;
    std::vector<float> in(n, 0.25f);
    // An overload of 3.0 in the middle, then the input comes back in range.
    std::fill(in.begin() + 300000, in.begin() + 400000, 3.0f);
    std::vector<unsigned char> out(n / 8);
    vxdsd::ModulateMSB(c, state, in.data(), out.data(), n, 1, false);
    EXPECT_NEAR(WindowMean(out, 100000, 100000), 0.25, 0.01);
    EXPECT_GT(WindowMean(out, 320000, 70000), 0.9); // saturated towards all ones
    EXPECT_NEAR(WindowMean(out, 600000, 200000), 0.25, 0.01);
    for (double s : state)
        EXPECT_TRUE(std::isfinite(s));
}

TEST(Modulator, SecondOrderLoopTracksItsInput)
{
    const auto c = vxdsd::MakeModulatorCoefficients(64);
    vxdsd::ModulatorState a{}, b{};
    std::vector<float> in(8 * 20000, -0.3f);
    std::vector<unsigned char> second(in.size() / 8), seventh(in.size() / 8);
    vxdsd::ModulateMSB(c, a, in.data(), second.data(), in.size(), 1, true);
    vxdsd::ModulateMSB(c, b, in.data(), seventh.data(), in.size(), 1, false);
    EXPECT_NEAR(WindowMean(second, 8000, 150000), -0.3, 0.01);
    EXPECT_NE(second, seventh);
}

} // namespace

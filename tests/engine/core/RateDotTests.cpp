#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "RateDot.h"

namespace {

std::int32_t PairwiseQ14(const std::int16_t* kernel, const std::int16_t* frames, int count)
{
    std::int32_t sum = 0;
    for (int k = 0; k < count; k += 2)
        sum += (kernel[k] * frames[k] + kernel[k + 1] * frames[k + 1] + 32) >> 6;
    return sum;
}

// Every vector form this processor has gives the pairwise sums exactly, for
// one channel and for two, at odd (unaligned) starts; full-scale rows only
// where their sum fits (real rows sum to a few units).
TEST(RateDot, EveryIntegerFormMatchesThePairwiseSum)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> any(-32768, 32767);
    for (int count : {32, 160, 512}) {
        for (int pattern = count > 160 ? 2 : 0; pattern < 4; ++pattern) {
            std::vector<std::int16_t> kernel(2 * count), left(count + 9), right(count + 9);
            for (auto& k : kernel)
                k = static_cast<std::int16_t>(pattern == 0 ? 16384 : pattern == 1 ? -16384 : any(random) / 2);
            for (auto* frames : {&left, &right})
                for (auto& f : *frames)
                    f = static_cast<std::int16_t>(pattern < 2 ? -32768 : any(random));
            const std::int16_t* rows[3] = {kernel.data(), kernel.data() + count, kernel.data() + 1};
            const std::uint32_t starts[3] = {1, 0, 9};
            for (rateconv::DotQ14 dot : rateconv::AvailableDotQ14()) {
                std::int32_t l[3], r[3], mono[3], untouched[3] = {7, 7, 7};
                dot(rows, starts, 3, count, left.data(), right.data(), l, r);
                dot(rows, starts, 3, count, left.data(), nullptr, mono, untouched);
                for (int n = 0; n < 3; ++n) {
                    EXPECT_EQ(l[n], PairwiseQ14(rows[n], left.data() + starts[n], count)) << count << " " << pattern;
                    EXPECT_EQ(r[n], PairwiseQ14(rows[n], right.data() + starts[n], count)) << count << " " << pattern;
                    EXPECT_EQ(mono[n], l[n]);
                    EXPECT_EQ(untouched[n], 7);
                }
            }
        }
    }
}

TEST(RateDot, EveryFloatFormMatchesTheSum)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<float> any(-1.0f, 1.0f);
    for (int count : {16, 176, 512}) {
        std::vector<float> kernel(2 * count), left(count + 9), right(count + 9);
        for (auto* v : {&kernel, &left, &right})
            for (auto& x : *v)
                x = any(random);
        const float* rows[3] = {kernel.data(), kernel.data() + count, kernel.data() + 1};
        const std::uint32_t starts[3] = {1, 0, 9};
        for (rateconv::DotFloat dot : rateconv::AvailableDotFloat()) {
            float l[3], r[3], mono[3], untouched[3] = {7, 7, 7};
            dot(rows, starts, 3, count, left.data(), right.data(), l, r);
            dot(rows, starts, 3, count, left.data(), nullptr, mono, untouched);
            for (int n = 0; n < 3; ++n) {
                double expected[2] = {0.0, 0.0};
                for (int k = 0; k < count; ++k) {
                    expected[0] += static_cast<double>(rows[n][k]) * left[starts[n] + k];
                    expected[1] += static_cast<double>(rows[n][k]) * right[starts[n] + k];
                }
                EXPECT_NEAR(l[n], expected[0], 1e-4) << count;
                EXPECT_NEAR(r[n], expected[1], 1e-4) << count;
                EXPECT_EQ(mono[n], l[n]);
                EXPECT_EQ(untouched[n], 7.0f);
            }
        }
    }
}

}  // namespace

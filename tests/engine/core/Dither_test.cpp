// Dither: reproducible, per-object, bounded to about one 2^-23 step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "VxWaveCore/Dither.h"

namespace {

constexpr double kStep = 1.0 / 8388608.0;

struct Frame {
    float shaped[2];
    float out[2];
};

Frame Step(CDither& dither, float left, float right, int channels)
{
    Frame f{{left, right}, {0.0f, 0.0f}};
    dither.process(f.shaped, f.out, channels, 1);
    return f;
}

// A fixed, varied test signal.
float Signal(int i)
{
    return static_cast<float>(0.9 * std::sin(i * 0.0137) + 0.05 * std::sin(i * 1.7));
}

TEST(Dither, OutputIsOnTheStepGridWithinOneAndAHalfStepsOfTheShapedInput)
{
    CDither dither;
    for (int i = 0; i < 20000; ++i) {
        const Frame f = Step(dither, Signal(i), Signal(i + 5000), 2);
        for (int c = 0; c < 2; ++c) {
            const double scaled = f.out[c] / kStep;
            ASSERT_EQ(scaled, std::floor(scaled)) << "frame " << i;
            // 1.5 steps of dither and rounding, plus the float rounding of the
            // shaped value near full scale.
            ASSERT_LE(std::fabs(static_cast<double>(f.out[c]) - f.shaped[c]), 1.75 * kStep) << "frame " << i;
            ASSERT_LE(std::fabs(static_cast<double>(f.shaped[c]) - Signal(i + 5000 * c)), 2.75 * kStep) << i;
        }
    }
}

TEST(Dither, ErrorIsFedBackThroughTheShapingFilter)
{
    // Small signals keep the float rounding far below a step.
    CDither dither;
    double e1[2] = {0, 0}, e2[2] = {0, 0};
    for (int i = 0; i < 5000; ++i) {
        const float in[2] = {static_cast<float>(Signal(i) * 300 * kStep),
                             static_cast<float>(Signal(i + 9) * 300 * kStep)};
        const Frame f = Step(dither, in[0], in[1], 2);
        for (int c = 0; c < 2; ++c) {
            ASSERT_NEAR(f.shaped[c], in[c] + e1[c] - 0.5 * e2[c], 1e-3 * kStep) << i;
            e2[c] = e1[c];
            e1[c] = static_cast<double>(f.shaped[c]) - f.out[c];
        }
    }
}

TEST(Dither, NoBiasOnAConstantInput)
{
    CDither dither;
    const float input = static_cast<float>(0.3 * kStep + 0.25);
    double sum = 0.0;
    int distinct = 0;
    float previous = 0.0f;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const Frame f = Step(dither, input, 0.0f, 1);
        sum += f.out[0];
        distinct += i > 0 && f.out[0] != previous;
        previous = f.out[0];
    }
    EXPECT_NEAR(sum / n, input, 0.01 * kStep);
    EXPECT_GT(distinct, n / 10);  // the dither moves the output between steps
}

TEST(Dither, ReproducibleAndIndependentPerObject)
{
    CDither alone;
    std::vector<float> expected;
    for (int i = 0; i < 1000; ++i) {
        const Frame f = Step(alone, Signal(i), Signal(i + 7), 2);
        expected.push_back(f.out[0]);
        expected.push_back(f.out[1]);
    }
    // Another dither drawing in between must not change this one's sequence.
    CDither first, other;
    for (int i = 0; i < 1000; ++i) {
        Step(other, 0.1f, 0.2f, 2);
        const Frame f = Step(first, Signal(i), Signal(i + 7), 2);
        ASSERT_EQ(f.out[0], expected[2 * i]) << i;
        ASSERT_EQ(f.out[1], expected[2 * i + 1]) << i;
    }
    // A copy continues exactly like its original.
    CDither copy = first;
    for (int i = 0; i < 100; ++i) {
        const Frame a = Step(first, Signal(i), Signal(i), 2);
        const Frame b = Step(copy, Signal(i), Signal(i), 2);
        ASSERT_EQ(a.out[0], b.out[0]);
        ASSERT_EQ(a.out[1], b.out[1]);
    }
}

TEST(Dither, SetBitWidthResetsTheSameWayForAnyWidth)
{
    CDither fresh, used16, used24;
    for (int i = 0; i < 500; ++i) {
        Step(used16, Signal(i), Signal(i + 1), 2);
        Step(used24, -Signal(i), Signal(i + 2), 1);
    }
    used16.Set_BitWidth(16);
    used24.Set_BitWidth(24);
    for (int i = 0; i < 500; ++i) {
        const Frame a = Step(fresh, Signal(i), Signal(i + 3), 2);
        const Frame b = Step(used16, Signal(i), Signal(i + 3), 2);
        const Frame c = Step(used24, Signal(i), Signal(i + 3), 2);
        ASSERT_EQ(a.out[0], b.out[0]) << i;
        ASSERT_EQ(a.out[1], b.out[1]) << i;
        ASSERT_EQ(a.out[0], c.out[0]) << i;
        ASSERT_EQ(a.out[1], c.out[1]) << i;
    }
}

TEST(Dither, OneChannelLeavesTheSecondAlone)
{
    CDither dither;
    const Frame f = Step(dither, 0.5f, 0.75f, 1);
    EXPECT_EQ(f.shaped[1], 0.75f);
    EXPECT_EQ(f.out[1], 0.0f);
    EXPECT_NEAR(f.out[0], 0.5, 1.5 * kStep);
}

TEST(Dither, ABadSampleDoesNotSilenceTheRestOfTheStream)
{
    CDither dither;
    Step(dither, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 2);
    const Frame f = Step(dither, 0.5f, -0.5f, 2);
    EXPECT_NEAR(f.out[0], 0.5, 1.5 * kStep);
    EXPECT_NEAR(f.out[1], -0.5, 1.5 * kStep);
}

}  // namespace

namespace {

// A stream in blocks of odd sizes across the block path's chunks, with
// unusual samples in some of them.
std::vector<float> BlockTestSignal(int frames, int channel)
{
    std::vector<float> v(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        v[i] = Signal(i + 3000 * channel);
    v[700] = std::numeric_limits<float>::quiet_NaN();
    v[701] = std::numeric_limits<float>::infinity();
    v[1500] = 1e9f;
    v[2100] = -3.5f;
    return v;
}

TEST(Dither, BlocksQuantiseExactlyAsFrameByFrame)
{
    const int frames = 3000;
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        const std::vector<float> left = BlockTestSignal(frames, 0), right = BlockTestSignal(frames, 1);
        CDither byFrame, byBlock;
        std::vector<float> expectLeft(frames), expectRight(frames), gotLeft(frames), gotRight(frames, 0.0f);
        for (int i = 0; i < frames; ++i) {
            float in[2] = {left[i], right[i]}, out[2] = {0.0f, 0.0f};
            byFrame.process(in, out, channels, 1);
            expectLeft[i] = out[0];
            expectRight[i] = out[1];
        }
        int at = 0;
        for (int size : {1, 255, 256, 257, 1000, 31, 1200}) {
            byBlock.ProcessBlock(left.data() + at, right.data() + at, gotLeft.data() + at, gotRight.data() + at,
                                 size, channels);
            at += size;
        }
        ASSERT_EQ(at, frames);
        for (int i = 0; i < frames; ++i) {
            if (std::isnan(expectLeft[i])) {
                ASSERT_TRUE(std::isnan(gotLeft[i])) << i;
                continue;
            }
            ASSERT_EQ(gotLeft[i], expectLeft[i]) << i;
            ASSERT_EQ(gotRight[i], expectRight[i]) << i;
        }
    }
}

// Power of x at normalised frequency f (cycles per sample).
double PowerAt(const std::vector<double>& x, double f)
{
    double re = 0.0, im = 0.0;
    for (std::size_t n = 0; n < x.size(); ++n) {
        re += x[n] * std::cos(2 * M_PI * f * n);
        im -= x[n] * std::sin(2 * M_PI * f * n);
    }
    return (re * re + im * im) / x.size();
}

TEST(Dither, QuantisationNoiseIsShapedTowardsHighFrequencies)
{
    // 1 - z^-1 + 0.5 z^-2 has |H|^2 = 0.23 near the low band and 6.25 at
    // Nyquist; the triangular dither, a difference of successive draws, is
    // high-passed itself. Together about 120 times more noise at the top
    // than at the bottom; without the feedback it would be about 5.
    const int frames = 1 << 15;
    std::vector<float> in(frames), out(frames);
    for (int i = 0; i < frames; ++i)
        in[i] = static_cast<float>(0.3 * std::sin(i * 0.01));
    CDither dither;
    dither.ProcessBlock(in.data(), nullptr, out.data(), nullptr, frames, 1);
    std::vector<double> noise(frames);
    for (int i = 0; i < frames; ++i)
        noise[i] = (static_cast<double>(out[i]) - in[i]) / kStep;
    double low = 0.0, high = 0.0;
    for (int k = 1; k <= 40; ++k) {
        low += PowerAt(noise, 0.02 + k * 0.0005);
        high += PowerAt(noise, 0.5 - k * 0.0005);
    }
    EXPECT_GT(high / low, 60.0);
    EXPECT_LT(high / low, 240.0);
}

}  // namespace

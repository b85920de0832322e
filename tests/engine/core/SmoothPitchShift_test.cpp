#include "VxWaveCore/SmoothPitchShift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kLatency = 2048;

WAVEFORMATEX FloatFormat(int channels)
{
    WAVEFORMATEX f{};
    f.wFormatTag = 3;
    f.nChannels = static_cast<WORD>(channels);
    f.nSamplesPerSec = kRate;
    f.wBitsPerSample = 32;
    f.nBlockAlign = static_cast<WORD>(4 * channels);
    f.nAvgBytesPerSec = kRate * f.nBlockAlign;
    return f;
}

std::vector<float> Sine(double frequency, double amplitude, int frames)
{
    std::vector<float> x(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        x[static_cast<std::size_t>(i)] = static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * i / kRate));
    return x;
}

// Feeds the stream in blocks of 1000 frames, as a host would.
std::vector<float> Stream(CSmoothPitchShift& shifter, const std::vector<float>& input)
{
    std::vector<float> output(input.size());
    for (std::size_t at = 0; at < input.size(); at += 1000) {
        const std::size_t count = std::min<std::size_t>(1000, input.size() - at);
        int written = 0;
        shifter.Transform(input.data() + at, static_cast<int>(count * 4), output.data() + at, &written);
        EXPECT_EQ(written, static_cast<int>(count * 4));
    }
    return output;
}

double Rms(const std::vector<float>& x, std::size_t from, std::size_t to)
{
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// The strongest frequency, by a fine scan of the Hann-windowed spectrum.
double PeakFrequency(const std::vector<float>& x, std::size_t from, std::size_t to, double around)
{
    const std::size_t n = to - from;
    double best = 0.0, bestPower = -1.0;
    for (double f = around / 2; f < around * 2; f += around / 500) {
        double re = 0.0, im = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n));
            const double angle = 2.0 * M_PI * f * static_cast<double>(i) / kRate;
            re += w * x[from + i] * std::cos(angle);
            im -= w * x[from + i] * std::sin(angle);
        }
        const double power = re * re + im * im;
        if (power > bestPower) {
            bestPower = power;
            best = f;
        }
    }
    return best;
}

struct ShiftCase {
    double cents;
    double inputHz;
};

class PitchShiftRatios : public ::testing::TestWithParam<ShiftCase> {};

// A steady sine keeps its level (the shifter's fixed 1.8 gain, within the
// spread that moving whole bins leaves) and moves by the ratio, within the
// 2048-point bin width.
TEST_P(PitchShiftRatios, SineMovesByTheRatioAndKeepsItsLevel)
{
    const ShiftCase c = GetParam();
    CSmoothPitchShift shifter;
    const WAVEFORMATEX format = FloatFormat(1);
    shifter.SetMediaType(&format);
    shifter.set_ShiftCent(static_cast<int>(c.cents * 65536));
    const std::vector<float> output = Stream(shifter, Sine(c.inputHz, 0.25, 4 * kRate / 5));
    const std::size_t from = 4 * kLatency, to = from + 8192;
    const double expectedHz = c.inputHz * std::pow(2.0, c.cents / 1200.0);
    EXPECT_NEAR(PeakFrequency(output, from, to, expectedHz), expectedHz, static_cast<double>(kRate) / kLatency);
    EXPECT_NEAR(Rms(output, from, to), 1.8 * 0.25 / std::sqrt(2.0), 0.2 * 1.8 * 0.25 / std::sqrt(2.0));
}

INSTANTIATE_TEST_SUITE_P(Cents, PitchShiftRatios,
                         ::testing::Values(ShiftCase{0, 1000}, ShiftCase{700, 1000}, ShiftCase{1200, 750},
                                           ShiftCase{-1200, 2000}, ShiftCase{-300, 1500}));

TEST(SmoothPitchShift, FreshStreamStartsWithOneFrameOfSilence)
{
    CSmoothPitchShift shifter;
    const WAVEFORMATEX format = FloatFormat(1);
    shifter.SetMediaType(&format);
    const std::vector<float> output = Stream(shifter, Sine(1000, 0.5, 6000));
    for (int i = 0; i < kLatency; ++i)
        ASSERT_EQ(output[static_cast<std::size_t>(i)], 0.0f) << i;
    EXPECT_GT(Rms(output, 3 * kLatency - 1000, 6000), 0.1);
    EXPECT_EQ(shifter.GetCurrentLatencySample(), kLatency);
}

TEST(SmoothPitchShift, InactiveCopiesInputUnchanged)
{
    CSmoothPitchShift shifter;
    const WAVEFORMATEX format = FloatFormat(2);
    shifter.SetMediaType(&format);
    shifter.set_Activate(0);
    const std::vector<float> input = Sine(440, 0.7, 512);
    std::vector<float> output(512, -1.0f);
    int written = 0;
    shifter.Transform(input.data(), 2048, output.data(), &written);
    EXPECT_EQ(written, 2048);
    EXPECT_EQ(output, input);
}

// Bypassing the spectral stage leaves the overlap-added squared window
// (3) times the output scale 0.4, at either hop.
TEST(SmoothPitchShift, BypassAtUnityRatioScalesADelayedSignalByOnePointTwo)
{
    for (int quality : {1, 0}) {
        CSmoothPitchShift shifter;
        shifter.set_Quality(quality);
        const WAVEFORMATEX format = FloatFormat(1);
        shifter.SetMediaType(&format);
        shifter.set_BypassMode(1);
        const std::vector<float> output = Stream(shifter, std::vector<float>(5 * kLatency, 0.5f));
        for (std::size_t i = 3 * kLatency; i < 4 * kLatency; ++i)
            ASSERT_NEAR(output[i], 0.6f, 1e-4) << "quality " << quality << " sample " << i;
    }
}

TEST(SmoothPitchShift, StereoChannelsAreShiftedApart)
{
    CSmoothPitchShift shifter;
    const WAVEFORMATEX format = FloatFormat(2);
    shifter.SetMediaType(&format);
    const std::vector<float> left = Sine(1000, 0.25, 20000);
    std::vector<float> interleaved(40000, 0.0f);
    for (std::size_t i = 0; i < left.size(); ++i)
        interleaved[2 * i] = left[i];
    std::vector<float> output(interleaved.size());
    int written = 0;
    shifter.Transform(interleaved.data(), static_cast<int>(interleaved.size() * 4), output.data(), &written);
    double leftEnergy = 0.0, rightEnergy = 0.0;
    for (std::size_t i = 2 * 3 * kLatency; i < output.size(); i += 2) {
        leftEnergy += static_cast<double>(output[i]) * output[i];
        rightEnergy += static_cast<double>(output[i + 1]) * output[i + 1];
    }
    EXPECT_GT(leftEnergy, 100.0);
    EXPECT_EQ(rightEnergy, 0.0);
}

TEST(SmoothPitchShift, FlushReturnsAtMostOneFrameInBytes)
{
    CSmoothPitchShift shifter;
    const WAVEFORMATEX format = FloatFormat(2);
    shifter.SetMediaType(&format);
    std::vector<float> input(2 * 3000, 0.3f), output(input.size());
    int written = 0;
    shifter.Transform(input.data(), static_cast<int>(input.size() * 4), output.data(), &written);
    std::vector<float> tail(2 * 1500);
    shifter.Transform(nullptr, 1500 * 8, tail.data(), &written);
    EXPECT_EQ(written, 1500 * 8);
    EXPECT_NE(tail[0], 0.0f);
    shifter.Transform(nullptr, 1500 * 8, tail.data(), &written);
    EXPECT_EQ(written, (kLatency - 1500) * 8);
    shifter.Transform(nullptr, 1500 * 8, tail.data(), &written);
    EXPECT_EQ(written, 0);
}

TEST(SmoothPitchShift, PropertiesReadBackInTheirFormats)
{
    CSmoothPitchShift shifter;
    int value = 0;
    shifter.get_OverLevelThreshold(&value);
    EXPECT_EQ(value, 2147483647);
    shifter.get_Activate(&value);
    EXPECT_EQ(value, 1);
    shifter.get_Quality(&value);
    EXPECT_EQ(value, 1);
    shifter.set_ShiftCent(-1200 * 65536);
    shifter.get_ShiftCent(&value);
    EXPECT_EQ(value, -1200 * 65536);
    shifter.set_InputLevel(-6 * 65536 + 32768);
    shifter.get_InputLevel(&value);
    EXPECT_EQ(value, -6 * 65536 + 32768);
    shifter.set_OverLevelThreshold(1000);
    shifter.get_OverLevelThreshold(&value);
    EXPECT_EQ(value, 1000);
}

TEST(SmoothPitchShift, OverLevelIsRaisedAboveTheThresholdAndClearedByReading)
{
    CSmoothPitchShift shifter;
    const WAVEFORMATEX format = FloatFormat(1);
    shifter.SetMediaType(&format);
    shifter.set_OverLevelThreshold(1);
    Stream(shifter, Sine(1000, 0.5, 8000));
    int flag = 0;
    shifter.get_OverLevel(&flag);
    EXPECT_EQ(flag, 0);
    Stream(shifter, Sine(1000, 0.9, 8000));
    shifter.get_OverLevel(&flag);
    EXPECT_EQ(flag, 1);
    shifter.get_OverLevel(&flag);
    EXPECT_EQ(flag, 0);
}

}  // namespace

// The de-buzz engine through the de-buzzer's DSP object: 50 and 60 Hz buzz
// with harmonics, steady and drifting by 1 %, is taken out of a tone that
// passes; latency and bypass line up exactly; the parameters reach the engine.
#include "Signals.h"

#include "restoration/DeBuzzerDSP.h"
#include "restoration/DeBuzzerDefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kRate = 44100.0;
constexpr int kBlock = 512;

void ApplyDefaults(DeBuzzer_DSP& dsp, int channels, double hz)
{
    dsp.Prepare(kRate, channels, kBlock);
    auto& defs = GetDeBuzzerDefs();
    for (int i = 0; i < kDeBuzzerParameterCount; ++i)
        dsp.SetParameter(i, defs.GetParameter(i)->GetValue());
    dsp.SetParameter(kDeBuzzerFrequency, static_cast<float>(hz));
}

std::vector<float> Process(DeBuzzer_DSP& dsp, std::vector<float> x)
{
    for (size_t start = 0; start + kBlock <= x.size(); start += kBlock) {
        float* channel = x.data() + start;
        dsp.Process(&channel, kBlock);
    }
    return x;
}

double Power(const std::vector<double>& x, size_t from)
{
    double sum = 0.0;
    for (size_t i = from; i < x.size(); ++i)
        sum += x[i] * x[i];
    return sum / static_cast<double>(x.size() - from);
}

} // namespace

TEST(DeBuzzer, LatencyIsSevenBlocksAndOne)
{
    DeBuzzer_DSP dsp;
    ApplyDefaults(dsp, 1, 50);
    EXPECT_EQ(dsp.GetLatency(), 7169);
    dsp.Prepare(96000.0, 2, 512);
    EXPECT_EQ(dsp.GetLatency(), 14337);
}

TEST(DeBuzzer, BypassIsTheDryInputDelayedByTheLatency)
{
    DeBuzzer_DSP dsp;
    ApplyDefaults(dsp, 2, 50);
    dsp.SetHostBypass(true);
    const int length = 40 * kBlock;
    std::vector<float> left = signals::Tone(length, kRate, 440.0, 0.5), right = signals::Tone(length, kRate, 50, 0.2);
    signals::AddNoise(left, 0.01);
    std::vector<float> outL = left, outR = right;
    for (int b = 0; b < length / kBlock; ++b) {
        float* ch[2] = {outL.data() + b * kBlock, outR.data() + b * kBlock};
        dsp.Process(ch, kBlock);
    }
    const int latency = dsp.GetLatency();
    for (int i = 0; i < length; ++i) {
        ASSERT_EQ(outL[static_cast<size_t>(i)], i >= latency ? left[static_cast<size_t>(i - latency)] : 0.0f) << i;
        ASSERT_EQ(outR[static_cast<size_t>(i)], i >= latency ? right[static_cast<size_t>(i - latency)] : 0.0f) << i;
    }
}

TEST(DeBuzzer, RemovesSteadyAndDriftingBuzzAndTheTonePasses)
{
    struct Case {
        double nominal, startHz, endHz;
    };
    for (const Case c : {Case{50, 50, 50}, Case{60, 60, 60}, Case{50, 50, 50.5}, Case{60, 60.6, 60.6}}) {
        const double seconds = 16.0;
        const int length = static_cast<int>(seconds * kRate) / kBlock * kBlock;
        const std::vector<double> buzz = signals::Buzz(length, kRate, c.startHz, c.endHz, 0.05, 12);
        // Above the removal band the tone is left alone.
        const std::vector<float> tone = signals::Tone(length, kRate, 3000.0, 0.3);
        std::vector<float> input(static_cast<size_t>(length));
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = tone[i] + static_cast<float>(buzz[i]);

        DeBuzzer_DSP dsp;
        ApplyDefaults(dsp, 1, c.nominal);
        const std::vector<float> output = Process(dsp, input);
        const int latency = dsp.GetLatency();
        const size_t settled = static_cast<size_t>(8.0 * kRate);
        std::vector<double> left(static_cast<size_t>(length - latency)), buzzIn(left.size());
        for (size_t i = 0; i < left.size(); ++i) {
            left[i] = output[i + static_cast<size_t>(latency)] - tone[i];
            buzzIn[i] = buzz[i];
        }
        const double reduction = 10.0 * std::log10(Power(buzzIn, settled) / Power(left, settled));
        double cross = 0.0, toneEnergy = 0.0;
        for (size_t i = settled; i < left.size(); ++i) {
            cross += output[i + static_cast<size_t>(latency)] * static_cast<double>(tone[i]);
            toneEnergy += static_cast<double>(tone[i]) * tone[i];
        }
        EXPECT_NEAR(20.0 * std::log10(cross / toneEnergy), 0.0, 0.5) << "tone level";
        std::printf("%.1f Hz buzz (%.1f..%.1f): reduced by %.1f dB\n", c.nominal, c.startHz, c.endHz, reduction);
        EXPECT_GT(reduction, 25.0) << c.nominal << " from " << c.startHz;
    }
}

TEST(DeBuzzer, FineAdjustAndFreezeHoldTheComb)
{
    DeBuzzer_DSP dsp;
    ApplyDefaults(dsp, 1, 50);
    const CBuzzTracker& primary = dsp.Engine().Primary();
    auto heldAfterABlock = [&] {
        std::vector<float> x = signals::Tone(1024, kRate, 50.0, 0.1);
        Process(dsp, x);
        return primary.HalfWidth() == 58;
    };
    EXPECT_FALSE(heldAfterABlock());
    dsp.SetParameter(kDeBuzzerFineAdjust, 1.0f);
    EXPECT_TRUE(heldAfterABlock()) << "Fine Adjust with Track";
    dsp.SetParameter(kDeBuzzerMode, 1.0f);
    dsp.SetParameter(kDeBuzzerFineAdjust, 0.0f);
    EXPECT_TRUE(heldAfterABlock()) << "Freeze keeps the hold";
    dsp.SetParameter(kDeBuzzerMode, 0.0f);
    EXPECT_FALSE(heldAfterABlock());
}

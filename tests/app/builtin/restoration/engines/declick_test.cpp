// The de-click engine on a generated tone with a low noise floor: every
// inserted click is found and repaired close to the clean signal, the clean
// tone raises nothing, and the effect's latency and bypass line up exactly.
#include "Signals.h"

#include "restoration/DeClickerDSP.h"
#include "restoration/DeClickerDefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kRate = 44100.0;
constexpr int kBlock = 1024;

// The effect at its default program, as the processor pushes it.
void ApplyDefaults(DeClicker_DSP& dsp, int channels)
{
    dsp.Prepare(kRate, channels, kBlock);
    auto& defs = GetDeClickerDefs();
    for (int i = 0; i < kDeClickerParameterCount; ++i)
        dsp.SetParameter(i, defs.GetParameter(i)->GetValue());
}

struct Outcome {
    std::vector<float> output;
    std::vector<int> clicksPerBlock; // pops, clicks and crackle accepted in each block
};

Outcome Process(DeClicker_DSP& dsp, std::vector<float> input)
{
    Outcome run;
    const int blocks = static_cast<int>(input.size()) / kBlock;
    for (int b = 0; b < blocks; ++b) {
        float* channel = input.data() + b * kBlock;
        dsp.Process(&channel, kBlock);
        const DeclickChannel& unit = dsp.Engine().Unit(0);
        run.clicksPerBlock.push_back(unit.clickCount + unit.crackleCount + (unit.popActivity > 0.0 ? 1 : 0));
        float meters[7];
        dsp.GetMeterData(meters);
    }
    run.output = input;
    return run;
}

std::vector<float> CleanTone(int length)
{
    std::vector<float> x = signals::Tone(length, kRate, 441.0, 0.4);
    const std::vector<float> second = signals::Tone(length, kRate, 1323.0, 0.1);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += second[i];
    signals::AddNoise(x, 0.002);
    return x;
}

} // namespace

TEST(DeClicker, LatencyIsTheEngineDelayPlusOneFrame)
{
    DeClicker_DSP dsp;
    ApplyDefaults(dsp, 1);
    EXPECT_EQ(dsp.Engine().GetLatency(), 2 * 160 + 1024 + 2 * 441);
    EXPECT_EQ(dsp.GetLatency(), 2226 + 1024);
    dsp.Prepare(96000.0, 2, 512);
    EXPECT_EQ(dsp.Engine().GetLatency(), 4288);
    EXPECT_EQ(dsp.GetLatency(), 4288 + 2048);
}

TEST(DeClicker, BypassIsTheDryInputDelayedByTheLatency)
{
    DeClicker_DSP dsp;
    ApplyDefaults(dsp, 2);
    dsp.SetHostBypass(true);
    const int length = 20 * 512;
    std::vector<float> left = CleanTone(length), right = signals::Tone(length, kRate, 100.0, 0.3);
    std::vector<float> outL = left, outR = right;
    for (int b = 0; b < length / 512; ++b) {
        float* ch[2] = {outL.data() + b * 512, outR.data() + b * 512};
        dsp.Process(ch, 512);
    }
    const int latency = dsp.GetLatency();
    for (int i = 0; i < length; ++i) {
        const float wantL = i >= latency ? left[static_cast<size_t>(i - latency)] : 0.0f;
        const float wantR = i >= latency ? right[static_cast<size_t>(i - latency)] : 0.0f;
        ASSERT_EQ(outL[static_cast<size_t>(i)], wantL) << i;
        ASSERT_EQ(outR[static_cast<size_t>(i)], wantR) << i;
    }
}

TEST(DeClicker, CleanToneRaisesNoDetectionAndPassesDelayed)
{
    DeClicker_DSP dsp;
    ApplyDefaults(dsp, 1);
    const int length = 80 * kBlock;
    const std::vector<float> clean = CleanTone(length);
    const Outcome run = Process(dsp, clean);
    for (size_t b = 0; b < run.clicksPerBlock.size(); ++b)
        EXPECT_EQ(run.clicksPerBlock[b], 0) << "block " << b;
    const int latency = dsp.GetLatency();
    double worst = 0.0;
    for (int i = latency + 4 * kBlock; i < length; ++i)
        worst = std::max(worst, std::fabs(static_cast<double>(run.output[static_cast<size_t>(i)]) -
                                          clean[static_cast<size_t>(i - latency)]));
    EXPECT_LT(worst, 1e-4);
}

TEST(DeClicker, FindsAndRepairsSingleSampleAndShortClicks)
{
    struct Click {
        int frame;
        std::vector<float> shape;
    };
    const int length = 120 * kBlock;
    const std::vector<float> clean = CleanTone(length);
    // One click per few blocks: single samples of either sign, and bursts up to 2 ms.
    std::vector<Click> clicks;
    for (int k = 0; k < 12; ++k) {
        const int frame = 10 * kBlock + k * 8 * kBlock + 137 * k;
        std::vector<float> shape;
        if (k % 3 == 0)
            shape = {k % 2 ? -0.5f : 0.6f};
        else if (k % 3 == 1)
            shape = {0.3f, -0.5f, 0.4f, -0.2f};
        else
            for (int i = 0; i < 60; ++i)
                shape.push_back(0.3f * std::sin(i * 1.3f) * (1.0f - i / 60.0f));
        clicks.push_back({frame, shape});
    }
    std::vector<float> damaged = clean;
    for (const Click& c : clicks)
        for (size_t i = 0; i < c.shape.size(); ++i)
            damaged[static_cast<size_t>(c.frame) + i] += c.shape[i];

    DeClicker_DSP dsp;
    ApplyDefaults(dsp, 1);
    const Outcome run = Process(dsp, damaged);
    const int latency = dsp.GetLatency();
    const int engineDelay = dsp.Engine().GetLatency();
    for (const Click& c : clicks) {
        // The pop stage sees a click in the block it arrives in, the residual stages up to the engine's delay later.
        int found = 0;
        for (int b = c.frame / kBlock; b <= (c.frame + engineDelay + 3 * kBlock) / kBlock; ++b)
            found += run.clicksPerBlock[static_cast<size_t>(b)];
        EXPECT_GT(found, 0) << "click at " << c.frame;
        double error = 0.0, size = 0.0;
        for (int i = -20; i < static_cast<int>(c.shape.size()) + 20; ++i) {
            const size_t at = static_cast<size_t>(c.frame + i);
            error = std::max(error, std::fabs(static_cast<double>(run.output[at + static_cast<size_t>(latency)]) -
                                              clean[at]));
            if (i >= 0 && i < static_cast<int>(c.shape.size()))
                size = std::max(size, static_cast<double>(std::fabs(c.shape[static_cast<size_t>(i)])));
        }
        // Within the noise floor's order around the click: 20 dB below the click itself at least.
        EXPECT_LT(error, 0.1 * size) << "click at " << c.frame;
    }
}

TEST(DeClicker, ParametersReachTheEngine)
{
    DeClicker_DSP dsp;
    ApplyDefaults(dsp, 1);
    const DeclickChannel& unit = dsp.Engine().Unit(1);
    EXPECT_NEAR(unit.popThreshold, 31.6228, 1e-4);
    EXPECT_NEAR(unit.clickThreshold, 319.227, 1e-3);
    EXPECT_NEAR(unit.crackleThreshold, 319.227, 1e-3);
    EXPECT_NEAR(unit.popRatio, 3251.06, 0.01);
    EXPECT_NEAR(unit.clickRatio, 83.1764, 1e-4);
    EXPECT_NEAR(unit.crackleRatio, 83.1764, 1e-4);
    EXPECT_TRUE(unit.popOn && unit.clickOn && unit.crackleOn);
    // A sensitivity of 0 switches its stage off while Enable stays on; Enable switches it on again.
    dsp.SetParameter(kDeClickerClickSensitivity, 0.0f);
    EXPECT_FALSE(unit.clickOn);
    dsp.SetParameter(kDeClickerClickEnable, 1.0f);
    EXPECT_TRUE(unit.clickOn);
    dsp.SetParameter(kDeClickerPopEnable, 0.0f);
    dsp.SetParameter(kDeClickerPopSensitivity, 50.0f);
    EXPECT_FALSE(unit.popOn);
}

// Digital silence has no noise floor to measure a click against: clicks in
// it are still found and taken out, and the silence around them stays 0.
TEST(DeClicker, RepairsClicksInDigitalSilence)
{
    const int length = 40 * kBlock;
    std::vector<float> input(static_cast<size_t>(length), 0.0f);
    std::vector<int> at;
    for (int k = 0; k < 8; ++k) {
        at.push_back(5 * kBlock + k * 4 * kBlock + 311 * k);
        input[static_cast<size_t>(at.back())] = k % 2 ? -0.8f : 0.8f;
    }
    DeClicker_DSP dsp;
    ApplyDefaults(dsp, 1);
    const Outcome run = Process(dsp, input);
    const int latency = dsp.GetLatency();
    double largest = 0.0;
    for (int i = latency; i < length; ++i)
        largest = std::max(largest, static_cast<double>(std::fabs(run.output[static_cast<size_t>(i)])));
    EXPECT_LT(largest, 0.01) << "every click out, nothing put in their place";
}

// A single-sample click under noise is no pop, though the pop stage's low
// start level grows a span of hundreds of samples around it: the pop stage
// leaves it (rewriting that span would change the music more than the click
// did) and the click stage takes it out. A burst of 5 ms is still a pop.
TEST(DeClicker, PopStageTakesLongBurstsAndLeavesClicksToTheClickStage)
{
    const int length = 60 * kBlock;
    std::vector<float> clean = signals::Tone(length, kRate, 441.0, 0.3);
    const std::vector<float> second = signals::Tone(length, kRate, 1323.0, 0.1);
    for (size_t i = 0; i < clean.size(); ++i)
        clean[i] += second[i];
    signals::AddNoise(clean, 0.01);
    struct Case {
        const char* what;
        int width;
        bool pop;
    };
    for (const Case c : {Case{"single sample", 1, false}, Case{"5 ms burst", 220, true}}) {
        std::vector<float> damaged = clean;
        const int at = 30 * kBlock + 400;
        std::uint32_t seed = 99;
        for (int i = 0; i < c.width; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double v = c.width == 1 ? 0.8 : 0.4 * (static_cast<double>(seed) / 2147483648.0 - 1.0);
            damaged[static_cast<size_t>(at + i)] += static_cast<float>(v);
        }
        DeClicker_DSP dsp;
        ApplyDefaults(dsp, 1);
        const int blocks = length / kBlock;
        double pops = 0.0;
        std::vector<float> output = damaged;
        for (int b = 0; b < blocks; ++b) {
            float* channel = output.data() + b * kBlock;
            dsp.Process(&channel, kBlock);
            pops += dsp.Engine().Unit(0).popActivity;
            float meters[7];
            dsp.GetMeterData(meters);
        }
        EXPECT_EQ(pops > 0.0, c.pop) << c.what;
        const int latency = dsp.GetLatency();
        double inside = 0.0, around = 0.0;
        for (int i = at - 600; i < at + c.width + 600; ++i) {
            const double error =
                std::fabs(static_cast<double>(output[static_cast<size_t>(i + latency)]) - clean[static_cast<size_t>(i)]);
            double& worst = i >= at - 20 && i < at + c.width + 20 ? inside : around;
            worst = std::max(worst, error);
        }
        EXPECT_LT(inside, 0.1) << c.what << " taken out";
        EXPECT_LT(around, 0.05) << c.what << ": the music around it kept";
    }
}

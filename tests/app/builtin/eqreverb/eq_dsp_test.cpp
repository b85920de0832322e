// The equaliser's DSP object: parameters in units reaching the units, the
// bank switch, rate and channel changes, and a band measured through it.
#include "eqreverb/EQDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kB = kEQBankSize;

// Gain in dB of a stereo sine through the object, after its glides ended.
double StereoGainDb(EQ_DSP& dsp, double f, double fs)
{
    const int settle = 64 * 2048, length = static_cast<int>(fs / 4);
    std::vector<float> l(512), r(512);
    double in = 0.0, out = 0.0;
    for (int start = 0; start < settle + length; start += 512) {
        for (int i = 0; i < 512; ++i)
            l[i] = r[i] = static_cast<float>(0.25 * std::sin(2.0 * M_PI * f * (start + i) / fs));
        const std::vector<float> x = l;
        float* ch[] = {l.data(), r.data()};
        dsp.Process(ch, 512);
        if (start >= settle)
            for (int i = 0; i < 512; ++i) {
                in += double(x[i]) * x[i];
                out += double(l[i]) * l[i] + double(r[i]) * r[i];
            }
    }
    return 10.0 * std::log10(out / (2.0 * in));
}

} // namespace

TEST(EQDSP, ParametersReachTheUnits)
{
    EQ_DSP dsp;
    dsp.Prepare(48000.0, 2, 512);
    dsp.SetParameter(kEQLowCutIn, 1.0f);
    dsp.SetParameter(kEQLowCutSlope, 3.9f); // truncated: 18 dB/octave
    dsp.SetParameter(kEQLowCutFrequency, 120.0f);
    dsp.SetParameter(kEQHighCutFrequency, 9000.0f);
    EXPECT_TRUE(dsp.SlopeFilter(0).enabled);
    EXPECT_EQ(dsp.SlopeFilter(0).slope, 18.0);
    EXPECT_EQ(dsp.SlopeFilter(0).frequency, 120.0);
    EXPECT_EQ(dsp.SlopeFilter(1).frequency, 9000.0);
    EXPECT_EQ(dsp.SlopeFilter(1).mode, CSlopeFilter::kLowPass);

    const struct {
        int index;
        float value;
        double gain;
    } gains[] = {{kEQInputGain, -20.0f, 0.1}, {kEQInputGain, 20.0f, 10.0}, {kEQOutputGain, -20.0f, 0.1},
                 {kEQOutputGain, 0.0f, 1.0}};
    for (const auto& g : gains) {
        dsp.SetParameter(g.index, g.value);
        const double target = g.index == kEQInputGain ? dsp.Engine().inGainTarget : dsp.Engine().outGainTarget;
        EXPECT_EQ(target, static_cast<double>(static_cast<float>(g.gain))) << g.value;
    }

    const double overshoots[][2] = {{0.0, 0.0}, {20.0, 0.25}, {40.0, 0.5}, {10.0, 0.1875}};
    for (const auto& o : overshoots) {
        dsp.SetParameter(kEQHighOvershoot, static_cast<float>(o[0]));
        EXPECT_DOUBLE_EQ(dsp.Section(4).overshoot, o[1]);
        EXPECT_NEAR(EQPercentFromOvershoot(o[1]), o[0], 1e-9);
    }

    dsp.SetParameter(kEQMidIn, 1.0f);
    dsp.SetParameter(kEQMidFrequency, 2500.0f);
    dsp.SetParameter(kEQMidQ, 4.0f);
    dsp.SetParameter(kEQMidGain, -6.0f);
    const CFilterSection& mid = dsp.Section(2);
    EXPECT_TRUE(mid.enabled);
    EXPECT_EQ(mid.type, 5);
    EXPECT_EQ(mid.frequency, 2500.0);
    EXPECT_EQ(mid.q, 4.0);
    EXPECT_EQ(mid.gainDb, -6.0);
    EXPECT_EQ(mid.overshoot, 0.0);
    dsp.SetParameter(kEQLowShelf, 1.0f);
    dsp.SetParameter(kEQLowGain, 5.0f);
    EXPECT_TRUE(dsp.Section(0).shelf);
    EXPECT_EQ(dsp.Section(0).gainDb, 5.0);
    // The sections the effect does not have stay as built.
    for (int i : {1, 3}) {
        EXPECT_FALSE(dsp.Section(i).enabled);
        EXPECT_EQ(dsp.Section(i).type, 0);
    }
}

TEST(EQDSP, BankSwitchReappliesTheWholeBank)
{
    EQ_DSP dsp;
    dsp.Prepare(48000.0, 2, 512);
    dsp.SetParameter(kEQMidGain, 3.0f);
    dsp.SetParameter(kEQMidGain + kB, 9.0f); // bank B, while A is heard
    dsp.SetParameter(kEQLowCutFrequency + kB, 333.0f);
    EXPECT_EQ(dsp.Section(2).gainDb, 3.0);
    EXPECT_NE(dsp.SlopeFilter(0).frequency, 333.0);

    dsp.SetParameter(kEQBankSelect, 0.5f); // exactly half way is still A
    EXPECT_TRUE(dsp.BankAActive());
    dsp.SetParameter(kEQBankSelect, 1.0f);
    EXPECT_FALSE(dsp.BankAActive());
    EXPECT_EQ(dsp.Section(2).gainDb, 9.0);
    EXPECT_EQ(dsp.SlopeFilter(0).frequency, 333.0);

    dsp.SetParameter(kEQMidGain, -4.0f); // bank A, while B is heard
    EXPECT_EQ(dsp.Section(2).gainDb, 9.0);
    dsp.SetParameter(kEQBankSelect, 0.0f);
    EXPECT_EQ(dsp.Section(2).gainDb, -4.0);
    // Bank A's cut never had a frequency sent: it reapplies its stored 0.
    EXPECT_EQ(dsp.SlopeFilter(0).frequency, 0.0);
}

TEST(EQDSP, RateAndChannelChanges)
{
    EQ_DSP dsp;
    dsp.Prepare(48000.0, 2, 512);
    dsp.SetParameter(kEQHighIn, 1.0f);
    dsp.SetParameter(kEQHighFrequency, 8000.0f);
    dsp.SetParameter(kEQHighGain, 6.0f);
    EXPECT_EQ(dsp.Section(4).BlockLength(), 512);
    dsp.Prepare(96000.0, 2, 512);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dsp.Section(i).BlockLength(), 1024) << i;
        EXPECT_EQ(dsp.Section(i).GlideCount(), -1) << "reset after the redesign";
    }
    EXPECT_EQ(dsp.SlopeFilter(0).GlideCount(), -1);

    // Six channels pass untouched; the EQ type parameters change nothing.
    dsp.Prepare(96000.0, 6, 512);
    std::vector<std::vector<float>> planes(6, std::vector<float>(64, 0.5f));
    float* ch[6];
    for (int c = 0; c < 6; ++c)
        ch[c] = planes[static_cast<size_t>(c)].data();
    dsp.Process(ch, 64);
    for (const auto& p : planes)
        EXPECT_EQ(p, std::vector<float>(64, 0.5f));
    const double before = dsp.Section(4).Target()[0];
    dsp.SetParameter(kEQType, 3.0f);
    EXPECT_EQ(dsp.Section(4).Target()[0], before);
}

TEST(EQDSP, MeasuredResponseOfTheBanks)
{
    EQ_DSP dsp;
    dsp.Prepare(48000.0, 2, 512);
    dsp.SetParameter(kEQMidIn, 1.0f);
    dsp.SetParameter(kEQMidFrequency, 1000.0f);
    dsp.SetParameter(kEQMidQ, 1.0f);
    dsp.SetParameter(kEQMidGain, 12.0f);
    dsp.SetParameter(kEQOutputGain, -6.0f);
    EXPECT_NEAR(StereoGainDb(dsp, 1000.0, 48000.0), 6.0, 0.03);
    EXPECT_NEAR(StereoGainDb(dsp, 20.0, 48000.0), -6.0, 0.05);

    // Bank B with a steep high-pass cut at 400 Hz: -3 dB there, on top of its flat bands.
    dsp.SetParameter(kEQLowCutIn + kB, 1.0f);
    dsp.SetParameter(kEQLowCutSlope + kB, 6.0f);
    dsp.SetParameter(kEQLowCutFrequency + kB, 400.0f);
    dsp.SetParameter(kEQBankSelect, 1.0f);
    EXPECT_NEAR(StereoGainDb(dsp, 400.0, 48000.0), -3.01, 0.05);
    EXPECT_NEAR(StereoGainDb(dsp, 5000.0, 48000.0), 0.0, 0.05);

    float meters[4] = {};
    dsp.GetMeterData(meters);
    EXPECT_NEAR(meters[0], 0.25f, 1e-3f);
    EXPECT_GT(meters[2], 0.2f);
    dsp.GetMeterData(meters);
    EXPECT_EQ(meters[0] + meters[1] + meters[2] + meters[3], 0.0f);
}

// The graphic equaliser's bands and the rate scaler against closed forms,
// and the parameter routing of the live effect slots.
#include "playback/EffectParameterText.h"
#include "playback/GraphEQ.h"
#include "playback/LibraryFilter.h"
#include "playback/RateScaler.h"
#include "playback/WaveOperationController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

// |H(e^{jw})| of b0 (1 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
double Magnitude(const CEqualizerUnit& u, double w)
{
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    const double b0 = u.b0, b1 = u.b1, b2 = u.b2, a1 = u.a1, a2 = u.a2;
    return std::abs(b0 * (1.0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2));
}

WAVEFORMATEX FloatFormat(int channels, int rate)
{
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    f.nChannels = static_cast<WORD>(channels);
    f.nSamplesPerSec = static_cast<DWORD>(rate);
    f.wBitsPerSample = 32;
    f.nBlockAlign = static_cast<WORD>(channels * 4);
    return f;
}

} // namespace

TEST(GraphEQTest, ABandHasItsGainExactlyAtTheCentreAndUnityFarAway)
{
    for (float gain : {2.0f, 0.5f, 3.98f}) {
        CEqualizerUnit unit;
        unit.SetParams(1.0f / 44100.0f, 1000.0f, 3.0f, gain);
        const double w = 2.0 * M_PI * 1000.0 / 44100.0;
        EXPECT_NEAR(Magnitude(unit, w), gain, 1e-3 * gain);
        EXPECT_NEAR(Magnitude(unit, 2.0 * M_PI * 20.0 / 44100.0), 1.0, 0.02);
    }
    CEqualizerUnit boost;
    boost.SetParams(1.0f / 44100.0f, 1000.0f, 3.0f, 2.0f);
    EXPECT_NEAR(boost.b0, 1.0237, 1e-3);
    EXPECT_NEAR(boost.b1, -1.8901, 1e-3);
    EXPECT_NEAR(boost.b2, 0.9094, 1e-3);
    EXPECT_NEAR(boost.a1, -1.9338, 1e-3);
    EXPECT_NEAR(boost.a2, 0.9536, 1e-3);
}

TEST(GraphEQTest, ClampsUnusableBandsAndTheClipFlag)
{
    CGraphEQ eq;
    eq.SetFormat(FloatFormat(2, 22050));
    eq.SetBandGain(14, 0x60000);
    EXPECT_EQ(eq.GetBandGain(14), 0);
    eq.SetBandQ(14, 0x20000);
    EXPECT_EQ(eq.GetBandQ(14), 0x50000);
    eq.SetBandGain(0, 0x100000);
    EXPECT_NEAR(eq.GetBandGain(0), 0xC0000, 2);
    eq.SetBandGain(0, -0x100000);
    EXPECT_NEAR(eq.GetBandGain(0), -0xC0000, 2);
    eq.SetBandQ(0, 0);
    EXPECT_EQ(eq.GetBandQ(0), 0x10000);
    eq.SetBandQ(0, 0x200000);
    EXPECT_EQ(eq.GetBandQ(0), 0x140000);

    // Flat bands and 0 dB gains from construction: enabled, the block passes.
    CGraphEQ flat;
    flat.SetFormat(FloatFormat(2, 44100));
    flat.SetEnabled(1);
    std::vector<float> l(64, 1.0f), r(64, 0.25f), ol(64), orr(64);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    int produced = 0;
    flat.Process(in, 64, out, &produced);
    EXPECT_EQ(produced, 64);
    EXPECT_NEAR(ol[63], 1.0f, 1e-4);
    EXPECT_EQ(flat.ReadClipFlag(), 0);
    std::vector<float> loud(64, 1.0001f);
    in[0] = loud.data();
    flat.Process(in, 64, out, &produced);
    EXPECT_EQ(flat.ReadClipFlag(), 1);
    EXPECT_EQ(flat.ReadClipFlag(), 0);
}

TEST(RateScalerTest, LengthsFollowTheFactorAndBlocksJoinSeamlessly)
{
    for (float factor : {2.0f, 0.5f, 0.7f, 1.3f, 0.45f, 1.7f, 3.1f}) {
        std::vector<float> input(4000);
        for (std::size_t i = 0; i < input.size(); ++i)
            input[i] = static_cast<float>(std::sin(0.01 * static_cast<double>(i)));
        CRateScalerUnit whole;
        std::vector<float> joint(20000);
        const int n = whole.Process(factor, input.data(), 4000, joint.data());
        EXPECT_NEAR(n, 4000 * factor, 1.0) << factor;

        // Two blocks give the same samples as one, below 1 as well, also
        // where the split falls between two output samples.
        for (int at : {1, 777, 1500, 1501, 2999}) {
            CRateScalerUnit split;
            std::vector<float> parts(20000);
            const int first = split.Process(factor, input.data(), at, parts.data());
            const int second = split.Process(factor, input.data() + at, 4000 - at, parts.data() + first);
            ASSERT_EQ(first + second, n) << factor << " split at " << at;
            for (int i = 0; i < n; ++i)
                ASSERT_NEAR(parts[static_cast<std::size_t>(i)], joint[static_cast<std::size_t>(i)], 1e-4)
                    << factor << " split at " << at << ", sample " << i;
        }
    }
    CRateScaler scaler;
    WAVEFORMATEX format = FloatFormat(2, 44100);
    scaler.SetFormat(format);
    std::vector<float> l(1000, 0.5f), r(1000, -0.5f), ol(2000), orr(2000);
    float* in[2] = {l.data(), r.data()};
    float* out[2] = {ol.data(), orr.data()};
    int produced = 0;
    scaler.Process(1.0f, in, 1000, out, &produced);
    EXPECT_EQ(produced, 1000);
    EXPECT_EQ(ol[999], 0.5f);
    scaler.Process(2.0f, in, 1000, out, &produced);
    EXPECT_EQ(produced, 2000);
}

TEST(LiveEffectSlotTest, KindsWithoutAUnitRecordTheKindAndDoNothing)
{
    CLibraryFilter slot;
    EXPECT_EQ(slot.CreateByKind(10), 1);
    EXPECT_EQ(slot.CreateByKind(11), 0);
    EXPECT_EQ(slot.GetKind(), 10);
    float a[4] = {1, 2, 3, 4}, b[4] = {0, 0, 0, 0};
    float* in[2] = {a, a};
    float* out[2] = {b, b};
    int produced = 0;
    EXPECT_EQ(slot.Process(1.0f, in, 4, out, &produced), 0);
    EXPECT_EQ(b[0], 0.0f);
}

TEST(LiveEffectSlotTest, ParametersRouteByTypeAndKind)
{
    CWaveOperationController controller;
    controller.EnableRateScaler(TRUE);
    EXPECT_EQ(controller.SetFilterParameter(-1, 0, 4, 18, 1, 98304, 1), 1);
    EXPECT_EQ(controller.GetRateScale(), 1.5);
    int out = 0;
    EXPECT_EQ(controller.GetFilterParameter(-1, 0, 4, 18, 1, &out, 0), 1);
    EXPECT_EQ(out, 98304);
    // The wrong kind, and a type that names no slot, change nothing.
    EXPECT_EQ(controller.SetFilterParameter(-1, 0, 4, 11, 1, 65536, 1), 0);
    EXPECT_EQ(controller.LocateFilter(-1, 0, 9, nullptr, nullptr, nullptr), kOperationFailedResult);
    EXPECT_EQ(controller.GetRateScale(), 1.5);
    controller.SetRateScale(1.0);
}

TEST(LiveEffectSlotTest, AGraphicEqualiserTextResetsTheBandsAndSwitchesTheUnitOn)
{
    CWaveOperationController controller;
    // The graphic equaliser's class identifier is the engine's; route by kind here.
    GUID none{};
    controller.SetMainEffect(none);
    CLibraryFilter* main = controller.GetMainEffect();
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->CreateByKind(11), 1);
    main->Prepare(FloatFormat(2, 44100));
    ApplyEffectParameterText(controller, 9, "0\t65536");
    int value = 0;
    controller.GetFilterParameter(-1, 0, 0, 11, 4, &value, 0);
    EXPECT_NEAR(value, 65536, 2);
    controller.GetFilterParameter(-1, 0, 0, 11, 5, &value, 0);
    EXPECT_EQ(value, 0);
    controller.GetFilterParameter(-1, 0, 0, 11, 33, &value, 0);
    EXPECT_EQ(value, 0x50000);
    controller.GetFilterParameter(-1, 0, 0, 11, 0, &value, 0);
    EXPECT_EQ(value, 1);
    // A handler of another kind writes nothing.
    EXPECT_EQ(ApplyEffectParameterText(controller, 0, "0\t5\t6"), 0);
}

// What the built-in converter does to signals, checked against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "RateTestSupport.h"

namespace {

struct SineCase {
    const char* name;
    DWORD from;
    DWORD to;
    double hertz;
    WORD bits;
    bool isFloat;
};

class RateSine : public ::testing::TestWithParam<SineCase> {};

// A stereo sine keeps its frequency and its level, less what the post-filter
// takes going up, in both channels.
TEST_P(RateSine, KeepsFrequencyAndLevel)
{
    const SineCase& c = GetParam();
    RateStreamSpec setup;
    setup.source = RateFormat(2, c.from, c.bits, c.isFloat);
    setup.destination = RateFormat(2, c.to, c.bits, c.isFloat);
    const auto left = MakeSine(c.from, c.hertz / c.from, 0.5);
    const auto right = MakeSine(c.from, c.hertz / c.from, 0.25, 1.0);
    const auto r = ConvertWithEngine(setup, EncodeSamples({left, right}, c.bits / 8, c.isFloat));

    const double gain = PostFilterGain(c.hertz, c.from, c.to);
    const double expected[2] = {0.5 * gain, 0.25 * gain};
    for (int ch = 0; ch < 2; ++ch) {
        const SineFitResult fit = FitOutput(r, setup.destination, ch, {c.hertz});
        EXPECT_NEAR(fit.amplitudes[0], expected[ch], expected[ch] * 0.01) << ch;
        // Images and ripple stay below -58 dB of the tone (8 to 48 kHz leaves -62 dB).
        EXPECT_LT(fit.residualRms, expected[ch] * 1.25e-3) << ch;
    }
}

INSTANTIATE_TEST_SUITE_P(
    BuiltInRateConverter, RateSine,
    ::testing::Values(SineCase{"Int44to48", 44100, 48000, 1000.0, 16, false},
                      SineCase{"Int48to44", 48000, 44100, 5000.0, 16, false},
                      SineCase{"Int96to44", 96000, 44100, 15000.0, 24, false},
                      SineCase{"Int8to48", 8000, 48000, 3000.0, 16, false},
                      SineCase{"Float44to48", 44100, 48000, 1000.0, 32, true},
                      SineCase{"Float96to44", 96000, 44100, 15000.0, 32, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Going up, the output takes the gain of a one-pole low-pass with its
// cut-off at the source's Nyquist frequency. From 8 kHz to 16 kHz that is
// H(z) = (1 + 1/z) / 2, so a 2 kHz sine leaves with cos(pi / 8) of its level;
// going down there is no such filter.
TEST(BuiltInRateConverter, PostFilterOnlyWhenTheRateGoesUp)
{
    const struct {
        DWORD from, to;
        double hertz, gain;
    } cases[] = {{8000, 16000, 2000.0, std::cos(M_PI / 8)}, {16000, 8000, 1000.0, 1.0}};
    for (bool isFloat : {false, true}) {
        const WORD bits = isFloat ? 32 : 16;
        for (const auto& c : cases) {
            RateStreamSpec setup;
            setup.source = RateFormat(1, c.from, bits, isFloat);
            setup.destination = RateFormat(1, c.to, bits, isFloat);
            const auto r = ConvertWithEngine(setup, EncodeSamples({MakeSine(c.from, c.hertz / c.from, 0.5)}, bits / 8,
                                                                 isFloat));
            const SineFitResult fit = FitOutput(r, setup.destination, 0, {c.hertz});
            EXPECT_NEAR(fit.amplitudes[0], 0.5 * c.gain, 0.5 * 0.004) << c.from << " float " << isFloat;
        }
    }
}

// Output frame n lies at input time n x source rate / destination rate: a
// tone comes out as the same sine sampled at the new rate, scaled by the
// post-filter's gain, with no delay at any frequency: what is left is the
// kernel's ripple, near -55 dB at 0.4 of the lower rate. A delay of a
// twentieth of a frame would leave 5 % of a 17.6 kHz tone over, 1 % of a
// 4.4 kHz one.
TEST(BuiltInRateConverter, OutputPhaseMatchesTheInputsAtEveryTone)
{
    const struct {
        DWORD from, to;
    } pairs[] = {{44100, 48000}, {48000, 44100}, {8000, 48000}, {22050, 32000}};
    for (bool isFloat : {false, true}) {
        const WORD bits = isFloat ? 32 : 24;
        for (const auto& p : pairs) {
            for (double share : {0.01, 0.1, 0.25, 0.4}) {
                const double hertz = share * std::min(p.from, p.to);
                RateStreamSpec setup;
                setup.source = RateFormat(1, p.from, bits, isFloat);
                setup.destination = RateFormat(1, p.to, bits, isFloat);
                const double amplitude = 0.5;
                const auto r = ConvertWithEngine(
                    setup, EncodeSamples({MakeSine(p.from, hertz / p.from, amplitude, 0.3)}, bits / 8, isFloat));
                const auto out = DecodeSamples(r.output, 1, bits / 8, isFloat)[0];
                const double gain = PostFilterGain(hertz, p.from, p.to);
                const std::size_t edge = p.to / 20;
                ASSERT_GT(out.size(), 3 * edge);
                double sum = 0.0;
                for (std::size_t n = edge; n < out.size() - edge; ++n) {
                    const double expected =
                        amplitude * gain * std::sin(2.0 * M_PI * hertz * static_cast<double>(n) / p.to + 0.3);
                    sum += (out[n] - expected) * (out[n] - expected);
                }
                const double rms = std::sqrt(sum / static_cast<double>(out.size() - 2 * edge));
                EXPECT_LT(rms, amplitude / std::sqrt(2.0) * 0.005)
                    << p.from << " to " << p.to << " at " << hertz << " Hz, float " << isFloat;
            }
        }
    }
}

// Above the new Nyquist frequency the kernel's cut-off, scaled by the lower
// rate, keeps a tone from folding back.
TEST(BuiltInRateConverter, ToneAboveTheNewNyquistFrequencyIsRemoved)
{
    for (bool isFloat : {false, true}) {
        const WORD bits = isFloat ? 32 : 16;
        RateStreamSpec setup;
        setup.source = RateFormat(1, 96000, bits, isFloat);
        setup.destination = RateFormat(1, 44100, bits, isFloat);
        const auto r =
            ConvertWithEngine(setup, EncodeSamples({MakeSine(96000, 30000.0 / 96000, 0.5)}, bits / 8, isFloat));
        const SineFitResult fit = FitOutput(r, setup.destination, 0, {44100.0 - 30000.0});
        EXPECT_LT(fit.amplitudes[0], 0.5 * 0.01) << isFloat;  // below -40 dB
        EXPECT_LT(fit.residualRms, 0.5 * 0.01) << isFloat;
    }
}

TEST(BuiltInRateConverter, MonoDestinationGetsTheMeanOfBothChannels)
{
    RateStreamSpec setup;
    setup.source = RateFormat(2, 48000, 16);
    setup.destination = RateFormat(1, 44100, 16);
    const auto left = MakeSine(48000, 1000.0 / 48000, 0.4);
    const auto right = MakeSine(48000, 3000.0 / 48000, 0.4);
    const auto r = ConvertWithEngine(setup, EncodeSamples({left, right}, 2, false));
    const SineFitResult fit = FitOutput(r, setup.destination, 0, {1000.0, 3000.0});
    EXPECT_NEAR(fit.amplitudes[0], 0.2, 0.002);
    EXPECT_NEAR(fit.amplitudes[1], 0.2, 0.002);
    EXPECT_LT(fit.residualRms, 1e-3);
}

// Every width sits at 24-bit scale inside, so a sine survives any pair.
TEST(BuiltInRateConverter, SampleWidthsInAndOut)
{
    const struct {
        WORD in, out;
    } cases[] = {{8, 16}, {16, 8}, {24, 24}, {32, 24}, {16, 32}, {32, 32}};
    for (const auto& c : cases) {
        RateStreamSpec setup;
        setup.source = RateFormat(1, 22050, c.in);
        setup.destination = RateFormat(1, 32000, c.out);
        const auto r = ConvertWithEngine(setup, EncodeSamples({MakeSine(22050, 500.0 / 22050, 0.5)}, c.in / 8, false));
        const SineFitResult fit = FitOutput(r, setup.destination, 0, {500.0});
        EXPECT_NEAR(fit.amplitudes[0], 0.5, 0.005) << c.in << " to " << c.out;
        EXPECT_LT(fit.residualRms, 0.005) << c.in << " to " << c.out;
    }
}

// A full-scale 32-bit input stays at full scale and never wraps round.
TEST(BuiltInRateConverter, FullScaleThirtyTwoBitStaysFullScale)
{
    for (DWORD to : {48000u, 44100u}) {
        for (std::int32_t level : {INT32_MAX, INT32_MIN}) {
            RateStreamSpec setup;
            setup.source = RateFormat(1, 44100, 32);
            setup.destination = RateFormat(1, to, 32);
            std::vector<std::int32_t> in(44100, level);
            std::vector<unsigned char> bytes(in.size() * 4);
            std::memcpy(bytes.data(), in.data(), bytes.size());
            const auto r = ConvertWithEngine(setup, bytes);
            std::vector<std::int32_t> out(r.output.size() / 4);
            std::memcpy(out.data(), r.output.data(), r.output.size());
            ASSERT_GT(out.size(), 20000u);
            for (std::size_t i = 10000; i < 20000; ++i) {
                const std::int64_t magnitude = level > 0 ? out[i] : -static_cast<std::int64_t>(out[i]);
                ASSERT_GE(magnitude, 0x7F000000) << to << " at " << i;
            }
            if (to == 44100) {  // equal rates: the 24 bits kept exactly
                EXPECT_EQ(out[15000], level > 0 ? 0x7FFFFF00 : INT32_MIN);
            }
        }
    }
}

// At equal rates every frame comes out once, in place: none is lost at the
// start and no silence is added at the end.
TEST(BuiltInRateConverter, EqualRatesPassEveryFrameThrough)
{
    for (bool isFloat : {false, true}) {
        const WORD bits = isFloat ? 32 : 16;
        RateStreamSpec setup;
        setup.source = RateFormat(2, 44100, bits, isFloat);
        setup.destination = setup.source;
        setup.blockFrames = 1000;
        std::vector<double> left(5000), right(5000);
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] = (static_cast<double>(i % 2000) - 1000.0) / 1024.0;
            right[i] = -left[i] / 2;
        }
        const auto input = EncodeSamples({left, right}, bits / 8, isFloat);
        const auto r = ConvertWithEngine(setup, input);
        EXPECT_EQ(r.output, input) << isFloat;
    }
}

// Two channel buffers, in or out, carry the same samples as interleaved ones.
TEST(BuiltInRateConverter, ChannelBuffersMatchInterleaved)
{
    for (bool isFloat : {false, true}) {
        const WORD bits = isFloat ? 32 : 16;
        RateStreamSpec setup;
        setup.source = RateFormat(2, 44100, bits, isFloat);
        setup.destination = RateFormat(2, 48000, bits, isFloat);
        setup.blockFrames = 3000;
        const auto input = EncodeSamples(
            {MakeSine(20000, 1000.0 / 44100, 0.5), MakeSine(20000, 7000.0 / 44100, 0.3)}, bits / 8, isFloat);
        const auto reference = ConvertWithEngine(setup, input);
        for (auto [planesIn, planesOut] : {std::pair{true, false}, {false, true}, {true, true}}) {
            setup.sourcePlanes = planesIn;
            setup.destinationPlanes = planesOut;
            const auto r = ConvertWithEngine(setup, input);
            EXPECT_EQ(r.output, reference.output) << isFloat << planesIn << planesOut;
        }
    }
}

}  // namespace

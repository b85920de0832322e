#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "RateConverterState.h"
#include "RateDot.h"
#include "RateTestSupport.h"

namespace {

using rateconv::kGroupOutputs;

// Every group form against the sum in double, for one and two instances,
// one channel and two; one channel leaves the right outputs alone.
TEST(RateGroupDot, EveryFormMatchesTheSum)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> any(-1.0f, 1.0f);
    for (int width : {1, 7, 183, 400}) {
        std::vector<float> columns(static_cast<std::size_t>(width) * kGroupOutputs), left(width + 40),
            right(width + 40);
        for (auto* v : {&columns, &left, &right})
            for (auto& x : *v)
                x = any(random);
        const std::uint32_t starts[2] = {3, 37};
        for (rateconv::GroupDotFloat group : rateconv::AvailableGroupDotFloat()) {
            for (int instances : {1, 2}) {
                for (bool stereo : {true, false}) {
                    float l[2][kGroupOutputs], r[2][kGroupOutputs];
                    std::fill(&r[0][0], &r[0][0] + 2 * kGroupOutputs, 7.0f);
                    float* outLeft[2] = {l[0], l[1]};
                    float* outRight[2] = {r[0], r[1]};
                    group(columns.data(), width, instances, starts, left.data(), stereo ? right.data() : nullptr,
                          outLeft, outRight);
                    for (int i = 0; i < instances; ++i) {
                        for (int n = 0; n < kGroupOutputs; ++n) {
                            double expected[2] = {0.0, 0.0};
                            for (int t = 0; t < width; ++t) {
                                const double c = columns[static_cast<std::size_t>(t) * kGroupOutputs + n];
                                expected[0] += c * left[starts[i] + t];
                                expected[1] += c * right[starts[i] + t];
                            }
                            EXPECT_NEAR(l[i][n], expected[0], 1e-4) << width << " " << instances;
                            if (stereo)
                                EXPECT_NEAR(r[i][n], expected[1], 1e-4) << width << " " << instances;
                            else
                                EXPECT_EQ(r[i][n], 7.0f);
                        }
                    }
                }
            }
        }
    }
}

// Output k of a stream lies k x source / destination frames on; each takes
// the kernel row of its fraction, against the input with zeros around it.
std::vector<double> RowByRow(int from, int to, const std::vector<double>& input, std::size_t outputs)
{
    rateconv::ConverterState state;
    state.points = static_cast<std::uint16_t>(wvGetIPPoints(to));
    const WAVEFORMATEX source = RateFormat(1, static_cast<DWORD>(from), 32, true);
    const WAVEFORMATEX destination = RateFormat(1, static_cast<DWORD>(to), 32, true);
    EXPECT_TRUE(rateconv::BuildTables(state, source, destination));
    std::vector<double> out(outputs);
    for (std::size_t k = 0; k < outputs; ++k) {
        const auto position = static_cast<std::int64_t>(k) * from;
        const std::int64_t frame = position / to;
        const std::int64_t phase = position % to * rateconv::kPhases / to;
        const float* row = state.kernelFloat.data() + phase * state.stride;
        double sum = 0.0;
        for (int j = 0; j < state.taps; ++j) {
            const std::int64_t at = frame - state.half + 1 + j;
            if (at >= 0 && at < static_cast<std::int64_t>(input.size()))
                sum += row[j] * input[static_cast<std::size_t>(at)];
        }
        out[k] = sum;
    }
    return out;
}

// The float form's whole positions and groups give what each output's own
// kernel row gives, whatever blocks the stream comes in (groups cut by a
// block, the short last group of a cycle, cycles shorter than a group),
// with one channel and two, interleaved and in channel buffers.
TEST(BuiltInRateConverter, FloatGroupsMatchTheKernelRowOfEachOutput)
{
    struct Case {
        int from, to, blockFrames, channels;
        bool planes;
    };
    const Case cases[] = {
        {44100, 48000, 77, 2, true}, {44100, 48000, 1000, 1, false}, {96000, 44100, 333, 2, false},
        {48000, 96000, 500, 2, false}, {96000, 48000, 129, 2, true},
    };
    for (const Case& c : cases) {
        const std::vector<double> left = MakeSine(5000, 1234.5 / c.from, 0.5, 0.1);
        const std::vector<double> right = MakeSine(5000, 7777.0 / c.from, 0.3, 0.7);
        RateStreamSpec setup;
        setup.source = RateFormat(static_cast<WORD>(c.channels), static_cast<DWORD>(c.from), 32, true);
        setup.destination = RateFormat(2, static_cast<DWORD>(c.to), 32, true);
        setup.blockFrames = c.blockFrames;
        setup.sourcePlanes = c.planes;
        setup.destinationPlanes = c.planes;
        setup.drainUntilEmpty = true;
        const auto input = c.channels == 2 ? EncodeSamples({left, right}, 4, true) : EncodeSamples({left}, 4, true);
        const auto r = ConvertWithEngine(setup, input);
        const auto out = DecodeSamples(r.output, 2, 4, true);
        ASSERT_GT(out[0].size(), 400u) << c.from << " to " << c.to;
        const auto expectedLeft = RowByRow(c.from, c.to, left, out[0].size());
        const auto expectedRight = c.channels == 2 ? RowByRow(c.from, c.to, right, out[1].size()) : expectedLeft;
        double worst = 0.0;
        for (std::size_t k = 0; k < out[0].size(); ++k)
            worst = std::max({worst, std::fabs(out[0][k] - expectedLeft[k]), std::fabs(out[1][k] - expectedRight[k])});
        EXPECT_LT(worst, 1e-5) << c.from << " to " << c.to << " in blocks of " << c.blockFrames;
    }
}

// Blocks of a float stream, 44.1 to 48 kHz, each at its own speed factor;
// the left channel of all the output.
std::vector<double> ConvertAtSpeeds(const std::vector<double>& input, const std::vector<double>& speeds)
{
    WAVEFORMATEX source = RateFormat(1, 44100, 32, true);
    WAVEFORMATEX destination = RateFormat(1, 48000, 32, true);
    FFC_CALLBACKINFO info{};
    info.nCommand = FFC_CREATE;
    info.dRatio = 1.0;
    info.wPoints = static_cast<std::uint16_t>(wvGetIPPoints(48000));
    info.lpSrcFormat = &source;
    info.lpDstFormat = &destination;
    EXPECT_EQ(wvFormatConverterCallbackFunc(&info), 1);
    const auto bytes = EncodeSamples({input}, 4, true);
    const std::size_t block = input.size() / speeds.size() * 4;
    std::vector<unsigned char> all, out(block * 2 + 8192);
    for (std::size_t b = 0; b < speeds.size(); ++b) {
        info.nCommand = FFC_CONVERT;
        info.dRatio = speeds[b];
        info.lpSrc = const_cast<unsigned char*>(bytes.data()) + b * block;
        info.nSrcBytes = static_cast<std::int32_t>(block);
        info.lpDst = out.data();
        info.nDstBytes = static_cast<std::int32_t>(out.size());
        EXPECT_EQ(wvFormatConverterCallbackFunc(&info), 1);
        all.insert(all.end(), out.begin(), out.begin() + info.nDstProduced);
    }
    info.nCommand = FFC_DESTROY;
    wvFormatConverterCallbackFunc(&info);
    return DecodeSamples(all, 1, 4, true)[0];
}

// A block at another speed steps by fractions; the whole steps after it
// go on from the nearest place in the cycle, not from a frame off. A speed
// a hair from 1 stays within a kernel row of the whole steps throughout.
TEST(BuiltInRateConverter, WholeStepsGoOnWhereAFractionalStepLeftOff)
{
    const std::vector<double> input = MakeSine(6000, 1000.0 / 44100, 0.5);
    const auto whole = ConvertAtSpeeds(input, {1.0, 1.0, 1.0, 1.0, 1.0});
    const auto mixed = ConvertAtSpeeds(input, {1.0, 1.0 + 1e-12, 1.0, 1.0 + 1e-12, 1.0});
    ASSERT_GT(whole.size(), 6000u);
    ASSERT_NEAR(static_cast<double>(mixed.size()), static_cast<double>(whole.size()), 1.0);
    double worst = 0.0;
    for (std::size_t k = 0; k < std::min(whole.size(), mixed.size()); ++k)
        worst = std::max(worst, std::fabs(whole[k] - mixed[k]));
    EXPECT_LT(worst, 2e-3);
}

}  // namespace

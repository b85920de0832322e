#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PcmFormat.h"
#include "PcmSamples.h"
#include "RateStream.h"
#include "SineFit.h"
#include "VxFormatConv5/VxFormatConv5.h"

namespace {

using Command = int (*)(FFC_CALLBACKINFO*);
using Points = int (*)(int);

// The module as the engine sees it: opened by file, two entry points by name.
class FormatConv5 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        module_ = dlopen(QA_FORMATCONV5_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(module_, nullptr) << dlerror();
        command_ = reinterpret_cast<Command>(dlsym(module_, "wvFormatConverterCallbackFunc"));
        points_ = reinterpret_cast<Points>(dlsym(module_, "wvGetIPPoints"));
    }

    static WAVEFORMATEX Format(WORD channels, DWORD rate, WORD bits, bool isFloat = false)
    {
        WAVEFORMATEX f = PcmFormat(channels, rate, bits);
        if (isFloat)
            f.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
        return f;
    }

    static RateStreamResult Convert(RateStreamSpec setup, const std::vector<unsigned char>& input)
    {
        setup.drainUntilEmpty = true;
        return RunRateStream(command_, setup, input);
    }

    static SineFitResult Fit(const RateStreamResult& r, const WAVEFORMATEX& f, int channel,
                             const std::vector<double>& hertz)
    {
        const auto channels =
            DecodeSamples(r.output, f.nChannels, f.wBitsPerSample / 8, f.wFormatTag == WAVE_FORMAT_IEEE_FLOAT);
        std::vector<double> cycles;
        for (double h : hertz)
            cycles.push_back(h / f.nSamplesPerSec);
        const std::size_t edge = f.nSamplesPerSec / 20;
        return FitSines(channels[channel], cycles, edge, channels[channel].size() - edge);
    }

    static inline void* module_ = nullptr;
    static inline Command command_ = nullptr;
    static inline Points points_ = nullptr;
};

TEST_F(FormatConv5, ExportsBothEntryPoints)
{
    ASSERT_NE(command_, nullptr);
    ASSERT_NE(points_, nullptr);
    EXPECT_EQ(points_(44100), 512);
    EXPECT_EQ(points_(8000), 512);
}

TEST_F(FormatConv5, OneSecondInGivesOneSecondOut)
{
    const struct {
        DWORD from, to;
    } cases[] = {{44100, 48000}, {48000, 44100}, {96000, 44100}, {8000, 48000}, {44100, 11025}};
    for (const auto& c : cases) {
        for (bool isFloat : {false, true}) {
            RateStreamSpec setup;
            setup.source = Format(2, c.from, isFloat ? 32 : 16, isFloat);
            setup.destination = Format(2, c.to, isFloat ? 32 : 16, isFloat);
            const auto r = Convert(setup, std::vector<unsigned char>(c.from * setup.source.nBlockAlign));
            EXPECT_EQ(r.output.size() / setup.destination.nBlockAlign, c.to) << c.from << " to " << c.to;
            for (int result : r.results)
                EXPECT_EQ(result, 1);
        }
    }
}

TEST_F(FormatConv5, SineKeepsFrequencyAndLevel)
{
    const struct {
        DWORD from, to;
        double hertz;
        WORD bits;
        bool isFloat;
    } cases[] = {{44100, 48000, 1000.0, 16, false}, {96000, 44100, 15000.0, 32, true}, {22050, 32000, 500.0, 24, false},
                 {48000, 8000, 3000.0, 8, false}};
    for (const auto& c : cases) {
        RateStreamSpec setup;
        setup.source = Format(2, c.from, c.bits, c.isFloat);
        setup.destination = Format(2, c.to, c.bits, c.isFloat);
        const auto input = EncodeSamples(
            {MakeSine(c.from, c.hertz / c.from, 0.5), MakeSine(c.from, c.hertz / c.from, 0.25, 1.0)}, c.bits / 8,
            c.isFloat);
        const auto r = Convert(setup, input);
        const double expected[2] = {0.5, 0.25};
        const double noise = c.bits == 8 ? 5e-3 : 1e-4;
        for (int ch = 0; ch < 2; ++ch) {
            const SineFitResult fit = Fit(r, setup.destination, ch, {c.hertz});
            EXPECT_NEAR(fit.amplitudes[0], expected[ch], 0.002) << c.from << " ch " << ch;
            EXPECT_LT(fit.residualRms, noise) << c.from << " ch " << ch;
        }
    }
}

TEST_F(FormatConv5, ChannelBuffersMatchInterleaved)
{
    for (bool isFloat : {false, true}) {
        const WORD bits = isFloat ? 32 : 16;
        RateStreamSpec setup;
        setup.source = Format(2, 44100, bits, isFloat);
        setup.destination = Format(2, 48000, bits, isFloat);
        const auto input = EncodeSamples(
            {MakeSine(20000, 1000.0 / 44100, 0.5), MakeSine(20000, 7000.0 / 44100, 0.3)}, bits / 8, isFloat);
        const auto reference = Convert(setup, input);
        for (auto [planesIn, planesOut] : {std::pair{true, false}, {false, true}, {true, true}}) {
            setup.sourcePlanes = planesIn;
            setup.destinationPlanes = planesOut;
            EXPECT_EQ(Convert(setup, input).output, reference.output) << isFloat << planesIn << planesOut;
        }
    }
}

TEST_F(FormatConv5, ChannelCountsChange)
{
    RateStreamSpec setup;
    setup.source = Format(2, 48000, 16);
    setup.destination = Format(1, 44100, 16);
    auto r = Convert(setup, EncodeSamples({MakeSine(48000, 1000.0 / 48000, 0.4), MakeSine(48000, 3000.0 / 48000, 0.4)},
                                         2, false));
    SineFitResult fit = Fit(r, setup.destination, 0, {1000.0, 3000.0});
    EXPECT_NEAR(fit.amplitudes[0], 0.2, 0.002);
    EXPECT_NEAR(fit.amplitudes[1], 0.2, 0.002);

    setup.source = Format(1, 44100, 16);
    setup.destination = Format(2, 48000, 16);
    r = Convert(setup, EncodeSamples({MakeSine(44100, 1000.0 / 44100, 0.4)}, 2, false));
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_NEAR(Fit(r, setup.destination, ch, {1000.0}).amplitudes[0], 0.4, 0.002);
}

// Output that does not fit is kept, never lost: with little room per call
// the stream still comes out whole once drained.
TEST_F(FormatConv5, LittleRoomLosesNothing)
{
    RateStreamSpec setup;
    setup.source = Format(2, 44100, 16);
    setup.destination = Format(2, 48000, 16);
    setup.blockFrames = 4410;
    setup.marginFrames = -4000;  // about 800 frames of room for 4800 frames owed per block
    const auto r = Convert(setup, std::vector<unsigned char>(44100 * 4));
    EXPECT_EQ(r.output.size() / 4, 48000u);
}

TEST_F(FormatConv5, RefusesRecordsItCannotServe)
{
    WAVEFORMATEX source = Format(2, 44100, 16);
    WAVEFORMATEX badBits = Format(2, 48000, 16);
    badBits.wBitsPerSample = 12;
    FFC_CALLBACKINFO info{};
    info.nCommand = 2;
    ASSERT_EQ(command_(&info), 1);
    std::vector<unsigned char> in(400), out(1000);
    info.nCommand = 0;
    info.dRatio = 1.0;
    info.lpSrcFormat = &source;
    info.lpDstFormat = &badBits;
    info.lpSrc = in.data();
    info.nSrcBytes = 400;
    info.lpDst = out.data();
    info.nDstBytes = 1000;
    EXPECT_EQ(command_(&info), 0);
    info.lpDstFormat = &source;
    info.lpSrc = nullptr;
    EXPECT_EQ(command_(&info), 0);
    info.nCommand = 3;
    EXPECT_EQ(command_(&info), 1);
    EXPECT_EQ(info.lpState, nullptr);
    EXPECT_EQ(command_(nullptr), 0);
}

}  // namespace

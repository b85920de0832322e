// Format negotiator across a rate change: every path from source to
// destination, block after block, then the drain.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PcmFormat.h"
#include "SignalFit.h"
#include "VxWaveCore/FormatNegotiator.h"

namespace {

WAVEFORMATEX FloatFormat(WORD channels, DWORD rate)
{
    WAVEFORMATEX f = PcmFormat(channels, rate, 32);
    f.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    return f;
}

char* Chars(std::vector<unsigned char>& v)
{
    return reinterpret_cast<char*>(v.data());
}

TEST(NegotiatorRate, PlainSetUpSizesAndByteCounts)
{
    const WAVEFORMATEX from = PcmFormat(2, 44100, 16);
    const WAVEFORMATEX to = PcmFormat(2, 48000, 16);
    CQVTWaveFormatNegotiator n;
    ASSERT_EQ(n.Start(&from, &to, 0, 1, QVTWFN_MODE_PLAIN, 1, 0, 0), 1);
    EXPECT_EQ(n.GetSrcExtraByte(), 42 * 4);
    EXPECT_EQ(n.GetDstExtraByte(), 42 * 4);
    EXPECT_EQ(n.ConvertByteSize(1000), 1089.0);
    n.Stop();
    EXPECT_EQ(n.IsInited(), 0);
    EXPECT_EQ(n.GetDstExtraByte(), 0);
}

// What a stream through one set-up should come out as.
struct RateCase {
    const char* name;
    WAVEFORMATEX from;
    WAVEFORMATEX to;
    int blockFrames;  // 0: the plain set-up
    bool planesIn;
    bool planesOut;
};

class RateStream : public ::testing::TestWithParam<RateCase> {};

// Half a second of a 1 kHz sine at -6 dB, in blocks of uneven sizes: the
// output has exactly the frames of the new rate, the sine's level, and no
// frame lost or repeated at any block join.
TEST_P(RateStream, KeepsLengthLevelAndContinuity)
{
    const RateCase& c = GetParam();
    const int inFrames = static_cast<int>(c.from.nSamplesPerSec / 2);
    const int outFrames = static_cast<int>(c.to.nSamplesPerSec / 2);
    const double frequency = 1000.0;
    SineBlock sine = MakeSine(c.from, inFrames, frequency / c.from.nSamplesPerSec, 0.5);

    CQVTWaveFormatNegotiator n;
    ASSERT_EQ(n.Start(&c.from, &c.to, c.blockFrames, 1, c.blockFrames ? QVTWFN_MODE_FIXED_BLOCK : QVTWFN_MODE_PLAIN,
                      1, 0, 0),
              1);
    const int outAlign = c.to.nBlockAlign;
    const int sampleBytes = c.to.wBitsPerSample / 8;
    // Interleaved output, or two channel planes with room for the whole stream.
    std::vector<unsigned char> out(static_cast<std::size_t>(outFrames + 4096) * outAlign);
    std::vector<unsigned char> outRight(static_cast<std::size_t>(outFrames + 4096) * sampleBytes);
    std::vector<unsigned char> scratch;
    int produced = 0;
    int done = 0;
    int step = 0;
    const int sizes[] = {4410, 1001, 3000, 257};
    const int inSample = c.from.wBitsPerSample / 8;
    while (done < inFrames) {
        // Blocks larger than the set-up's block frames are taken in parts.
        const int frames = std::min(sizes[step++ % 4], inFrames - done);
        const int bytes = frames * c.from.nBlockAlign;
        const int room = static_cast<int>(n.ConvertByteSize(bytes)) + 16 * outAlign;
        const std::size_t planeAt = static_cast<std::size_t>(produced) / outAlign * sampleBytes;
        int got = 0;
        // The plain path may turn a float block into integers in place: give it a copy.
        scratch.assign(sine.interleaved.begin() + static_cast<std::ptrdiff_t>(done) * c.from.nBlockAlign,
                       sine.interleaved.begin() + static_cast<std::ptrdiff_t>(done + frames) * c.from.nBlockAlign);
        char* left = reinterpret_cast<char*>(sine.left.data()) + static_cast<std::ptrdiff_t>(done) * inSample;
        char* right = reinterpret_cast<char*>(sine.right.data()) + static_cast<std::ptrdiff_t>(done) * inSample;
        if (c.planesIn && c.planesOut)
            n.Block(left, right, bytes, Chars(out) + planeAt, Chars(outRight) + planeAt, room, &got, nullptr);
        else if (c.planesIn)
            n.Block(left, right, bytes, Chars(out) + produced, room, &got, nullptr);
        else if (c.planesOut)
            n.Block(Chars(scratch), bytes, Chars(out) + planeAt, Chars(outRight) + planeAt, room, &got, nullptr);
        else
            n.Block(Chars(scratch), bytes, Chars(out) + produced, room, &got, nullptr);
        ASSERT_EQ(got % outAlign, 0);
        produced += got;
        done += frames;
    }
    int tail = 0;
    const std::size_t planeAt = static_cast<std::size_t>(produced) / outAlign * sampleBytes;
    if (c.planesOut)
        n.BlockEnd(Chars(out) + planeAt, Chars(outRight) + planeAt, n.GetDstExtraByte(), &tail, nullptr);
    else
        n.BlockEnd(Chars(out) + produced, n.GetDstExtraByte(), &tail, nullptr);
    EXPECT_LE(tail, n.GetDstExtraByte());
    produced += tail;
    ASSERT_EQ(produced / outAlign, outFrames);

    const std::vector<double> left = Channel(c.to, out.data(), outFrames, 0, c.planesOut);
    const double cycles = frequency / c.to.nSamplesPerSec;
    // Away from the converter's start-up and the zeros drained in at the end.
    const SineFit fit = FitSine(left, cycles, 400, outFrames - 400);
    const double expectedAmplitude = c.from.nChannels == 2 && c.to.nChannels == 1
                                         ? 0.5 * std::cos(0.5)  // mean of two sines one radian apart
                                         : 0.5;
    EXPECT_NEAR(fit.amplitude, expectedAmplitude, 0.01 * expectedAmplitude);
    const double step16 = 1.0 / 32768;
    const double noiseFloor = c.to.wBitsPerSample == 8 ? 2.0 / 128 : 8 * step16;
    // A frame dropped or repeated at a join would stand out by about 0.06.
    EXPECT_LT(fit.residualPeak, noiseFloor + 0.003);
    EXPECT_LT(fit.residualRms, noiseFloor / 2 + 0.001);
    // In step with the input: no frame gained or lost before the range either.
    const double expectedPhase = c.from.nChannels == 2 && c.to.nChannels == 1 ? 0.5 : 0.0;
    EXPECT_NEAR(fit.phase, expectedPhase, 0.06);
    if (c.to.nChannels == 2) {
        const std::vector<double> right = c.planesOut ? Channel(c.to, outRight.data(), outFrames, 0, true)
                                                      : Channel(c.to, out.data(), outFrames, 1);
        EXPECT_NEAR(FitSine(right, cycles, 400, outFrames - 400).amplitude, 0.5, 0.005);
    }
}

const RateCase kRateCases[] = {
    {"Plain16Up", PcmFormat(2, 44100, 16), PcmFormat(2, 48000, 16), 0, false, false},
    {"Plain16MonoToStereo32Down", PcmFormat(1, 48000, 16), PcmFormat(2, 44100, 32), 0, false, false},
    {"Plain24ToMono16", PcmFormat(2, 96000, 24), PcmFormat(1, 44100, 16), 0, false, false},
    {"Plain8Up", PcmFormat(1, 22050, 8), PcmFormat(1, 32000, 8), 0, false, false},
    {"PlainIntToFloat", PcmFormat(2, 44100, 24), FloatFormat(2, 48000), 0, false, false},
    {"PlainFloatToInt", FloatFormat(2, 48000), PcmFormat(2, 44100, 16), 0, false, false},
    {"PlainFloatToFloat", FloatFormat(2, 44100), FloatFormat(2, 96000), 0, false, false},
    {"PlainIntPlanesToIntPlanes", PcmFormat(2, 44100, 16), PcmFormat(2, 48000, 16), 0, true, true},
    {"BlockFloatPlanesToInt16Dithered", FloatFormat(2, 44100), PcmFormat(2, 48000, 16), 2048, true, false},
    {"BlockFloatToInt24Planes", FloatFormat(2, 48000), PcmFormat(2, 44100, 24), 1024, false, true},
    {"BlockFloatMonoToInt16", FloatFormat(1, 44100), PcmFormat(1, 48000, 16), 1024, false, false},
    {"BlockIntToFloatPlanes", PcmFormat(2, 48000, 16), FloatFormat(2, 44100), 2048, false, true},
    {"BlockIntMonoToFloat", PcmFormat(1, 44100, 24), FloatFormat(2, 48000), 512, false, false},
    {"BlockIntToInt", PcmFormat(2, 44100, 16), PcmFormat(2, 48000, 24), 4096, false, false},
    {"BlockFloatToFloat", FloatFormat(2, 48000), FloatFormat(2, 44100), 4096, true, true},
};

INSTANTIATE_TEST_SUITE_P(Paths, RateStream, ::testing::ValuesIn(kRateCases),
                         [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// The drain must fit the room the negotiator asks for, in both set-ups and
// when the rate rises a lot.
TEST(NegotiatorRate, DestinationExtraBytesHoldTheDrain)
{
    struct Pair {
        DWORD from;
        DWORD to;
        int blockFrames;
    };
    for (const Pair& p : {Pair{44100, 48000, 0}, Pair{44100, 48000, 1024}, Pair{8000, 192000, 0},
                          Pair{11025, 96000, 512}, Pair{192000, 8000, 0}}) {
        const WAVEFORMATEX from = PcmFormat(2, p.from, 16);
        const WAVEFORMATEX to = FloatFormat(2, p.to);
        CQVTWaveFormatNegotiator n;
        ASSERT_EQ(n.Start(&from, &to, p.blockFrames, 1, QVTWFN_MODE_FIXED_BLOCK, 1, 0, 0), 1);
        const int frames = static_cast<int>(p.from / 10);
        SineBlock sine = MakeSine(from, frames, 0.01, 0.5);
        std::vector<unsigned char> out(static_cast<std::size_t>(n.ConvertByteSize(frames * 4)) + 65536);
        int got = 0;
        n.Block(Chars(sine.interleaved), frames * 4, Chars(out), static_cast<int>(out.size()), &got, nullptr);
        // Exactly the room asked for, with a guard behind it.
        const int extra = n.GetDstExtraByte();
        std::vector<unsigned char> tail(static_cast<std::size_t>(extra) + 64, 0xA5);
        int drained = 0;
        n.BlockEnd(Chars(tail), extra, &drained, nullptr);
        EXPECT_LE(drained, extra) << p.from << " -> " << p.to;
        for (std::size_t i = static_cast<std::size_t>(extra); i < tail.size(); ++i)
            ASSERT_EQ(tail[i], 0xA5) << p.from << " -> " << p.to;
        EXPECT_EQ((got + drained) / 8, static_cast<int>(static_cast<std::int64_t>(frames) * p.to / p.from))
            << p.from << " -> " << p.to;
    }
}

}  // namespace

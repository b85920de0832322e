// Format negotiator at one rate: pass-through, copies, reshapes in every
// buffer layout, and the bit convertor path.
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

TEST(FormatNegotiator, EqualFormatsPassTheSourceThrough)
{
    CQVTWaveFormatNegotiator n;
    EXPECT_EQ(n.IsInited(), 0);
    const WAVEFORMATEX f = PcmFormat(2, 44100, 16);
    EXPECT_EQ(n.Start(&f, &f, 0, 1, QVTWFN_MODE_PLAIN, 0, 0, 0), 0);
    EXPECT_EQ(n.IsInited(), 1);
    EXPECT_EQ(n.GetMode(), QVTWFN_MODE_PLAIN);
    EXPECT_EQ(n.IsFirstBlock(), 1);
    std::vector<unsigned char> src(64, 7), dst(64, 0);
    int out = -1;
    EXPECT_EQ(n.Block(Chars(src), 64, Chars(dst), 64, &out, nullptr), Chars(src));
    EXPECT_EQ(out, 64);
    EXPECT_EQ(n.IsFirstBlock(), 0);
    // One interleaved source is never copied, even with the copy flag.
    ASSERT_EQ(n.Start(&f, &f, 0, 1, QVTWFN_MODE_PLAIN, 1, 0, 0), 0);
    EXPECT_EQ(n.Block(Chars(src), 64, Chars(dst), 64, &out, nullptr), Chars(src));
    // Empty blocks pass unchanged.
    EXPECT_EQ(n.Block(Chars(src), 0, Chars(dst), 64, &out, nullptr), Chars(src));
    EXPECT_EQ(out, 0);
    int drained = -1;
    EXPECT_EQ(n.BlockEnd(Chars(dst), 64, &drained, nullptr), nullptr);
    EXPECT_EQ(drained, 0);
}

TEST(FormatNegotiator, SixteenToTwentyFourBitWidensEveryFrame)
{
    CQVTWaveFormatNegotiator n;
    const WAVEFORMATEX from = PcmFormat(2, 44100, 16);
    const WAVEFORMATEX to = PcmFormat(2, 44100, 24);
    ASSERT_EQ(n.Start(&from, &to, 0, 1, QVTWFN_MODE_PLAIN, 1, 0, 0), 1);
    std::vector<unsigned char> src = {0x01, 0x02, 0xFF, 0x7F, 0x00, 0x80, 0x34, 0x12,
                                      0xFE, 0xFF, 0x00, 0x00, 0x78, 0x56, 0xCD, 0xAB};
    std::vector<unsigned char> dst(24, 0xEE);
    int out = 0;
    EXPECT_EQ(n.Block(Chars(src), 16, Chars(dst), 24, &out, nullptr), Chars(dst));
    ASSERT_EQ(out, 24);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(dst[3 * i], 0);
        EXPECT_EQ(dst[3 * i + 1], src[2 * i]);
        EXPECT_EQ(dst[3 * i + 2], src[2 * i + 1]);
    }
}

TEST(FormatNegotiator, UnsupportedFormatsConvertNothing)
{
    CQVTWaveFormatNegotiator n;
    const WAVEFORMATEX three = PcmFormat(3, 44100, 16);
    const WAVEFORMATEX two = PcmFormat(2, 44100, 16);
    EXPECT_EQ(n.Start(&three, &two, 0, 1, QVTWFN_MODE_PLAIN, 1, 0, 0), 0);
    EXPECT_EQ(n.IsInited(), 0);
    std::vector<unsigned char> src(12), dst(12);
    int out = 0;
    EXPECT_EQ(n.Block(Chars(src), 12, Chars(dst), 12, &out, nullptr), Chars(src));
    EXPECT_EQ(out, 12);
    n.Stop();
    n.Stop();
    EXPECT_EQ(n.Start(&two, &two, 256, 1, QVTWFN_MODE_FIXED_BLOCK, 0, 0, 0), 0);
    EXPECT_EQ(n.GetMode(), QVTWFN_MODE_FIXED_BLOCK);
}

// Which buffers a Block call uses on each side.
enum Layout { kInterleaved, kPlanes };

struct ReshapeCase {
    WAVEFORMATEX from;
    WAVEFORMATEX to;
    Layout in;
    Layout out;
};

std::string Describe(const WAVEFORMATEX& f)
{
    return std::to_string(f.nChannels) + "ch" + std::to_string(f.wBitsPerSample) +
           (f.wFormatTag == WAVE_FORMAT_IEEE_FLOAT ? "f" : "i");
}

double Lsb(const WAVEFORMATEX& f)
{
    return f.wFormatTag == WAVE_FORMAT_IEEE_FLOAT ? 1e-6 : std::ldexp(1.0, 1 - f.wBitsPerSample);
}

class Reshape : public ::testing::TestWithParam<ReshapeCase> {};

// Every pair keeps the signal to within the coarser side's step; a mono
// destination gets the mean of a stereo source, a stereo one the mono twice.
TEST_P(Reshape, KeepsTheSignalInEveryLayout)
{
    const ReshapeCase& c = GetParam();
    constexpr int kFrames = 300;
    const double cycles = 0.013;
    SineBlock sine = MakeSine(c.from, kFrames, cycles, 0.5);
    std::vector<unsigned char> left(kFrames * 8, 0), right(kFrames * 8, 0);
    CQVTWaveFormatNegotiator n;
    ASSERT_EQ(n.Start(&c.from, &c.to, 0, 1, QVTWFN_MODE_PLAIN, 1, 0, 0), 1);
    const int bytes = kFrames * c.from.nBlockAlign;
    int out = 0;
    char* result = nullptr;
    if (c.in == kInterleaved && c.out == kInterleaved)
        result = n.Block(Chars(sine.interleaved), bytes, Chars(left), 0, &out, nullptr);
    else if (c.in == kPlanes && c.out == kInterleaved)
        result = n.Block(Chars(sine.left), Chars(sine.right), bytes, Chars(left), 0, &out, nullptr);
    else if (c.in == kInterleaved)
        result = n.Block(Chars(sine.interleaved), bytes, Chars(left), Chars(right), 0, &out, nullptr);
    else
        result = n.Block(Chars(sine.left), Chars(sine.right), bytes, Chars(left), Chars(right), 0, &out, nullptr);
    EXPECT_EQ(result, Chars(left));
    EXPECT_EQ(out, kFrames * c.to.nBlockAlign);

    const bool planar = c.out == kPlanes;
    const std::vector<double> gotLeft = Channel(c.to, left.data(), kFrames, 0, planar);
    const std::vector<double> gotRight =
        c.to.nChannels == 2 ? Channel(c.to, planar ? right.data() : left.data(), kFrames, 1, planar)
                            : (planar ? Channel(c.to, right.data(), kFrames, 0, true) : gotLeft);
    const double tolerance = 2 * std::max(Lsb(c.from), Lsb(c.to));
    for (int i = 0; i < kFrames; ++i) {
        const double l = 0.5 * std::sin(2 * kPi * cycles * i);
        const double r = c.from.nChannels == 2 ? 0.5 * std::sin(2 * kPi * cycles * i + 1.0) : l;
        const double wantLeft = c.to.nChannels == 1 ? (l + r) / 2 : l;
        const double wantRight = c.to.nChannels == 1 ? wantLeft : r;
        ASSERT_NEAR(gotLeft[i], wantLeft, tolerance) << "frame " << i;
        ASSERT_NEAR(gotRight[i], wantRight, tolerance) << "frame " << i;
    }
}

std::vector<ReshapeCase> ReshapeCases()
{
    const std::vector<std::pair<WAVEFORMATEX, WAVEFORMATEX>> pairs = {
        {PcmFormat(2, 44100, 16), PcmFormat(1, 44100, 24)},
        {PcmFormat(1, 44100, 8), PcmFormat(2, 44100, 16)},
        {PcmFormat(2, 44100, 24), PcmFormat(2, 44100, 32)},
        {PcmFormat(2, 44100, 32), PcmFormat(2, 44100, 8)},
        {PcmFormat(2, 44100, 24), FloatFormat(2, 44100)},
        {PcmFormat(1, 44100, 16), FloatFormat(2, 44100)},
        {FloatFormat(2, 44100), PcmFormat(2, 44100, 16)},
        {FloatFormat(2, 44100), PcmFormat(1, 44100, 24)},
        {FloatFormat(2, 44100), FloatFormat(1, 44100)},
        {FloatFormat(1, 44100), FloatFormat(2, 44100)},
    };
    std::vector<ReshapeCase> cases;
    for (const auto& [from, to] : pairs)
        for (Layout in : {kInterleaved, kPlanes})
            for (Layout out : {kInterleaved, kPlanes})
                cases.push_back({from, to, in, out});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pairs, Reshape, ::testing::ValuesIn(ReshapeCases()),
                         [](const ::testing::TestParamInfo<ReshapeCase>& info) {
                             const ReshapeCase& c = info.param;
                             return Describe(c.from) + (c.in == kPlanes ? "Planes" : "") + "_to_" + Describe(c.to) +
                                    (c.out == kPlanes ? "Planes" : "");
                         });

TEST(FormatNegotiator, CopyFlagCopiesTwoSourceBuffers)
{
    const WAVEFORMATEX f = PcmFormat(2, 48000, 16);
    CQVTWaveFormatNegotiator n;
    ASSERT_EQ(n.Start(&f, &f, 0, 1, QVTWFN_MODE_PLAIN, 1, 0, 0), 0);
    std::vector<unsigned char> left = {1, 2, 3, 4}, right = {5, 6, 7, 8};
    std::vector<unsigned char> one(8), a(4), b(4);
    int out = 0;
    EXPECT_EQ(n.Block(Chars(left), Chars(right), 8, Chars(one), 8, &out, nullptr), Chars(one));
    EXPECT_EQ(out, 8);
    EXPECT_EQ(one, (std::vector<unsigned char>{1, 2, 5, 6, 3, 4, 7, 8}));
    EXPECT_EQ(n.Block(Chars(left), Chars(right), 8, Chars(a), Chars(b), 8, &out, nullptr), Chars(a));
    EXPECT_EQ(a, left);
    EXPECT_EQ(b, right);

    // The float pair form hands back whichever pair holds the result.
    const WAVEFORMATEX pf = FloatFormat(2, 48000);
    std::vector<float> l(4, 0.25f), r(4, -0.25f), dl(4), dr(4);
    float* source[2] = {l.data(), r.data()};
    float* destination[2] = {dl.data(), dr.data()};
    ASSERT_EQ(n.Start(&pf, &pf, 0, 1, QVTWFN_MODE_PLAIN, 0, 0, 0), 0);
    QVTWaveFormatNegotiatorPtrs got = n.Block(source, 32, destination, 32, &out, nullptr);
    EXPECT_EQ(got.left, l.data());
    EXPECT_EQ(got.right, r.data());
    const WAVEFORMATEX mono = FloatFormat(1, 48000);
    ASSERT_EQ(n.Start(&pf, &mono, 0, 1, QVTWFN_MODE_PLAIN, 0, 0, 0), 1);
    got = n.Block(source, 32, destination, 32, &out, nullptr);
    EXPECT_EQ(got.left, dl.data());
    EXPECT_EQ(out, 16);
    EXPECT_FLOAT_EQ(dl[3], 0.0f);
    EXPECT_FLOAT_EQ(dr[3], 0.0f);
}

// Float to 16-bit at one rate goes through the bit convertor: dithered,
// with the dithered floats handed out, whether the source comes as planes
// or interleaved.
TEST(FormatNegotiator, BitConvertorDithersPlanesAndInterleavedAlike)
{
    const WAVEFORMATEX from = FloatFormat(2, 48000);
    const WAVEFORMATEX to = PcmFormat(2, 48000, 16);
    constexpr int kFrames = 1000;
    const double cycles = 0.01;
    std::vector<float> l(kFrames), r(kFrames), il(2 * kFrames);
    for (int i = 0; i < kFrames; ++i) {
        l[i] = static_cast<float>(0.5 * std::sin(2 * kPi * cycles * i));
        r[i] = static_cast<float>(0.5 * std::cos(2 * kPi * cycles * i));
        il[2 * i] = l[i];
        il[2 * i + 1] = r[i];
    }
    std::vector<unsigned char> planesOut(kFrames * 4), interleavedOut(kFrames * 4);
    std::vector<float> copyL(kFrames), copyR(kFrames);
    float* const copy[2] = {copyL.data(), copyR.data()};

    CQVTWaveFormatNegotiator planes;
    ASSERT_EQ(planes.Start(&from, &to, 256, 1, QVTWFN_MODE_FIXED_BLOCK, 0, 0, 0), 1);
    int out = 0;
    planes.Block(reinterpret_cast<char*>(l.data()), reinterpret_cast<char*>(r.data()), kFrames * 8,
                 Chars(planesOut), kFrames * 4, &out, copy);
    EXPECT_EQ(out, kFrames * 4);

    CQVTWaveFormatNegotiator interleaved;
    ASSERT_EQ(interleaved.Start(&from, &to, 256, 1, QVTWFN_MODE_FIXED_BLOCK, 0, 0, 0), 1);
    interleaved.Block(reinterpret_cast<char*>(il.data()), kFrames * 8, Chars(interleavedOut), kFrames * 4, &out,
                      nullptr);
    EXPECT_EQ(out, kFrames * 4);
    EXPECT_EQ(planesOut, interleavedOut);

    const std::vector<double> left = Channel(to, planesOut.data(), kFrames, 0);
    const std::vector<double> right = Channel(to, planesOut.data(), kFrames, 1);
    double noise = 0;
    for (int i = 0; i < kFrames; ++i) {
        // The stored samples are the handed-out floats, truncated at 16 bits.
        EXPECT_EQ(std::lround(left[i] * 32768), static_cast<long>(std::trunc(copyL[i] * 32767.0))) << i;
        EXPECT_EQ(std::lround(right[i] * 32768), static_cast<long>(std::trunc(copyR[i] * 32767.0))) << i;
        noise = std::max(noise, std::fabs(left[i] - l[i]));
        // Dither is a few steps at most, never a change of level.
        EXPECT_LT(std::fabs(copyL[i] - l[i]), 4.0 / 32768) << i;
    }
    EXPECT_GT(noise, 0.0);
    EXPECT_LT(noise, 6.0 / 32768);
}

}  // namespace

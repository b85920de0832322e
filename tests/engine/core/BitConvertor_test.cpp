// Float planes to integer PCM through trim, meter and dither.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "VxWaveCore/BitConvertor.h"
#include "VxWaveCore/FaderPan.h"
#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/MixerVU.h"

namespace {

constexpr double kStep = 1.0 / 8388608.0;

CQVTWAVEFORMATEX Format(int channels, int bits, bool isFloat)
{
    return CQVTWAVEFORMATEX(static_cast<WORD>(channels), 44100, static_cast<WORD>(bits), isFloat ? 1 : 0);
}

// The quantiser's rule, independently: truncate v x scale and clip.
std::int64_t Expected(double v, int bits)
{
    const double scale = bits == 8 ? 128.0 : bits == 16 ? 32767.0 : bits == 24 ? 8388607.0 : 2147483648.0;
    const double hi = std::ldexp(1.0, bits - 1) - 1;
    const double lo = -std::ldexp(1.0, bits - 1);
    const double t = std::trunc(v * scale);
    return static_cast<std::int64_t>(t > hi ? hi : t < lo ? lo : t);
}

std::int64_t Read(const unsigned char* p, int bits)
{
    switch (bits) {
    case 8:
        return static_cast<std::int64_t>(p[0]) - 128;
    case 16:
        return static_cast<std::int16_t>(p[0] | (p[1] << 8));
    case 24:
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) << 8) >> 8;
    default: {
        std::int32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    }
}

TEST(BitConvertor, ConversionTypes)
{
    struct Case {
        int sc, sb;
        bool sf;
        int dc, db;
        int type;
    } cases[] = {
        {1, 32, true, 1, 8, 0},    {1, 32, true, 2, 8, 1},    {1, 32, true, 1, 16, 2},  {1, 32, true, 2, 16, 3},
        {1, 32, true, 1, 24, 4},   {1, 32, true, 2, 24, 5},   {2, 32, true, 1, 8, 6},   {2, 32, true, 2, 16, 9},
        {2, 32, true, 2, 24, 11},  {1, 32, true, 1, 32, 100}, {1, 32, true, 2, 32, 101}, {2, 32, true, 1, 32, 102},
        {2, 32, true, 2, 32, 103}, {1, 8, false, 1, 8, 12},   {2, 16, false, 2, 16, 21}, {2, 24, false, 2, 16, 23},
        {6, 32, true, 2, 16, -1},  {2, 32, true, 2, 12, -1},  {2, 32, true, 0, 16, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sc << "x" << c.sb << " -> " << c.dc << "x" << c.db);
        CBitConvertor convertor;
        EXPECT_FALSE(convertor.IsInitialized());
        const CQVTWAVEFORMATEX source = Format(c.sc, c.sb, c.sf);
        const CQVTWAVEFORMATEX destination = Format(c.dc, c.db, false);
        convertor.Reset(&source, &destination, 0, 0);
        EXPECT_EQ(convertor.GetState(), c.type);
        EXPECT_EQ(convertor.IsInitialized(), c.type != -1);

        // Types without a conversion write nothing.
        const float left[2] = {0.5f, 0.5f}, right[2] = {0.5f, 0.5f};
        std::vector<unsigned char> out(64, 0xEE);
        convertor.ConvertBufferSample(reinterpret_cast<char*>(out.data()), nullptr, left, right, 2, nullptr, 0);
        const bool wrote = out != std::vector<unsigned char>(64, 0xEE);
        EXPECT_EQ(wrote, (c.type >= 0 && c.type <= 11) || c.type >= 100);
        convertor.End();
        EXPECT_EQ(convertor.GetState(), -1);
    }
}

// Every conversion: the integers are the quantised dithered copies, and the
// copies follow the source within the dither's few steps.
TEST(BitConvertor, WritesTheQuantisedDitheredFrames)
{
    const float leftIn[] = {0.0f, 0.3f, -0.3f, 1.0f, -1.0f, 1.5f, -1.5f, 0.123456f, -0.999f, 0.5f};
    const float rightIn[] = {0.7f, -0.25f, 0.3f, 1.0f, 1.0f, -1.5f, 2.0f, -0.654321f, 0.999f, 0.5f};
    constexpr int frames = 10;
    for (int sc = 1; sc <= 2; ++sc)
        for (int dc = 1; dc <= 2; ++dc)
            for (int bits : {8, 16, 24, 32})
                for (bool split : {false, true}) {
                    SCOPED_TRACE(testing::Message() << sc << " -> " << dc << "x" << bits << (split ? " split" : ""));
                    CBitConvertor convertor;
                    const CQVTWAVEFORMATEX source = Format(sc, 32, true);
                    const CQVTWAVEFORMATEX destination = Format(dc, bits, false);
                    convertor.Reset(&source, &destination, 0, 0);
                    const int bytes = bits / 8;
                    std::vector<unsigned char> first(frames * 2 * bytes + 8, 0xEE), second(first.size(), 0xEE);
                    std::vector<float> copyLeft(frames, 99.0f), copyRight(frames, 99.0f);
                    float* const copy[2] = {copyLeft.data(), copyRight.data()};
                    convertor.ConvertBufferSample(reinterpret_cast<char*>(first.data()),
                                                  split ? reinterpret_cast<char*>(second.data()) : nullptr, leftIn,
                                                  rightIn, frames, copy, 0);
                    for (int i = 0; i < frames; ++i) {
                        SCOPED_TRACE(i);
                        const bool stereo = sc == 2 && dc == 2;
                        const double wantLeft = sc == 2 && dc == 1 ? (leftIn[i] + rightIn[i]) * 0.5 : leftIn[i];
                        const double wantRight = stereo ? rightIn[i] : wantLeft;
                        EXPECT_NEAR(copyLeft[i], wantLeft, 4 * kStep);
                        EXPECT_NEAR(copyRight[i], wantRight, 4 * kStep);
                        if (!stereo) {
                            EXPECT_EQ(copyLeft[i], copyRight[i]);
                        }
                        const unsigned char* l = split ? &first[i * bytes] : &first[i * dc * bytes];
                        EXPECT_EQ(Read(l, bits), Expected(copyLeft[i], bits));
                        if (split || dc == 2) {
                            const unsigned char* r = split ? &second[i * bytes] : l + bytes;
                            EXPECT_EQ(Read(r, bits), Expected(copyRight[i], bits));
                        }
                    }
                    // Nothing beyond the frames.
                    const std::size_t used = static_cast<std::size_t>(frames) * (split ? 1 : dc) * bytes;
                    for (std::size_t k = used; k < first.size(); ++k)
                        ASSERT_EQ(first[k], 0xEE) << k;
                }
}

TEST(BitConvertor, FullScaleToThirtyTwoBitsStaysPositive)
{
    CBitConvertor convertor;
    const CQVTWAVEFORMATEX source = Format(2, 32, true);
    const CQVTWAVEFORMATEX destination = Format(2, 32, false);
    convertor.Reset(&source, &destination, 0, 0);
    std::vector<float> ones(256, 1.0f), minusOnes(256, -1.0f);
    std::vector<std::int32_t> out(512);
    convertor.ConvertBufferSample(reinterpret_cast<char*>(out.data()), nullptr, ones.data(), minusOnes.data(), 256,
                                  nullptr, 0);
    EXPECT_EQ(out[0], 2147483647);
    EXPECT_EQ(out[1], -2147483647 - 1);
    for (int i = 0; i < 256; ++i) {
        ASSERT_GT(out[2 * i], 2147483647 - 4 * 256) << i;
        ASSERT_LT(out[2 * i + 1], -2147483647 + 4 * 256) << i;
    }
}

// Restores the process-wide trim fader and meter after each test.
class BitConvertorTrim : public testing::Test {
protected:
    void TearDown() override
    {
        wpGetFaderTrim()->SetFader(1.0f);
        wpGetFaderTrim()->SetPan(0.5f);
        wpGetMixerOutVU()->Init(0, 0);
    }

    static std::vector<std::int16_t> Convert(int sc, int dc, int trimAndMeter, float left, float right)
    {
        CBitConvertor convertor;
        const CQVTWAVEFORMATEX source = Format(sc, 32, true);
        const CQVTWAVEFORMATEX destination = Format(dc, 16, false);
        convertor.Reset(&source, &destination, trimAndMeter, 0);
        const float l[1] = {left}, r[1] = {right};
        std::vector<std::int16_t> out(2, 0);
        convertor.ConvertBufferSample(reinterpret_cast<char*>(out.data()), nullptr, l, r, 1, nullptr, 0);
        return out;
    }
};

TEST_F(BitConvertorTrim, TrimAppliesOnlyWithTheFlag)
{
    wpGetFaderTrim()->SetFader(0.5f);
    EXPECT_EQ(Convert(2, 2, 0, 0.6f, -0.6f), (std::vector<std::int16_t>{19660, -19660}));
    EXPECT_EQ(Convert(2, 2, 1, 0.6f, -0.6f), (std::vector<std::int16_t>{9830, -9830}));
    // Full right: the stereo frame folds into the right channel...
    wpGetFaderTrim()->SetFader(1.0f);
    wpGetFaderTrim()->SetPan(1.0f);
    EXPECT_EQ(Convert(2, 2, 1, 0.2f, 0.4f), (std::vector<std::int16_t>{0, 19660}));
    // ...while a mono value comes back as the mean of the two outputs.
    EXPECT_EQ(Convert(1, 1, 1, 0.6f, 0.0f)[0], 19660);
    EXPECT_EQ(Convert(2, 1, 1, 0.2f, 1.0f)[0], 19660);
}

TEST_F(BitConvertorTrim, MeterSeesTheConvertedFramesOnlyWithTheFlag)
{
    CMixerVU* meter = wpGetMixerOutVU();
    meter->Init(100, 0);
    unsigned char left = 0, right = 0;
    Convert(2, 2, 0, 1.0f, 0.5f);
    meter->GetLevelMeter(&left, &right, 0);
    EXPECT_EQ(left, 0);
    Convert(2, 2, 1, 1.0f, 0.5f);
    meter->GetLevelMeter(&left, &right, 0);
    EXPECT_EQ(left, 219);
    EXPECT_EQ(right, 183);
    meter->Init(100, 0);
    Convert(1, 2, 1, 0.5f, 0.0f);  // a mono frame meters on both sides
    meter->GetLevelMeter(&left, &right, 0);
    EXPECT_EQ(left, 183);
    EXPECT_EQ(right, 183);
}

}  // namespace

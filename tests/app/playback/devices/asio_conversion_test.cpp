// PCM between float blocks and driver buffers in every sample type.
#include "playbackdevices/AsioSampleConversion.h"

#include "VxWaveCore/Dither.h"
#include "VxWaveCore/FaderPan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::string Hex(const unsigned char* bytes, int count)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

struct OutputCase {
    ASIOSampleType type;
    float value;
    const char* bytes;
};

// Expected bytes worked out by hand: value x scale truncated toward zero and
// saturated, in the type's byte order.
const OutputCase kOutputCases[] = {
    {ASIOSTInt16LSB, 0.5f, "FF 3F"},
    {ASIOSTInt16MSB, 0.5f, "3F FF"},
    {ASIOSTInt16LSB, 100000.0f, "FF 7F"},
    {ASIOSTInt16LSB, -100000.0f, "00 80"},
    {ASIOSTInt24LSB, 0.5f, "FF FF 3F"},
    {ASIOSTInt24MSB, -100000.0f, "80 00 00"},
    {ASIOSTInt24LSB, 100000.0f, "FF FF 7F"},
    {ASIOSTInt32LSB, 0.5f, "00 00 00 40"},
    {ASIOSTInt32MSB, 1.0f, "7F FF FF FF"},
    {ASIOSTInt32LSB, -1.0f, "00 00 00 80"},
    {ASIOSTInt32LSB16, -0.5f, "01 C0 FF FF"},
    {ASIOSTInt32MSB16, 0.5f, "00 00 3F FF"},
    {ASIOSTInt32LSB18, 100000.0f, "FF FF 01 00"},
    {ASIOSTInt32MSB18, -100000.0f, "FF FE 00 00"},
    {ASIOSTInt32MSB20, 0.5f, "00 03 FF FF"},
    {ASIOSTInt32LSB20, 100000.0f, "FF FF 07 00"},
    {ASIOSTInt32LSB24, 0.25f, "FF FF 1F 00"},
    {ASIOSTInt32MSB24, -100000.0f, "FF 80 00 00"},
    {ASIOSTFloat32LSB, 0.5f, "00 00 00 3F"},
    {ASIOSTFloat32MSB, -2.0f, "C0 00 00 00"},
    {ASIOSTFloat64LSB, 0.5f, "00 00 00 00 00 00 E0 3F"},
    {ASIOSTFloat64MSB, 0.5f, "3F E0 00 00 00 00 00 00"},
};

TEST(AsioOutputConversion, QuantisesEveryTypeInItsByteOrder)
{
    for (const OutputCase& c : kOutputCases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " value " + std::to_string(c.value));
        const int bytes = AsioSampleBytes(c.type);
        // Mono: the one value plays on both buffers.
        std::vector<unsigned char> left(8, 0xAA), right(8, 0xAA);
        AsioProcessBlock(&c.value, left.data(), right.data(), 1, 1, c.type, AsioOutputStage{});
        EXPECT_EQ(Hex(left.data(), bytes), c.bytes);
        EXPECT_EQ(Hex(right.data(), bytes), c.bytes);
        // Stereo: the value on the right, silence on the left.
        const float pair[2] = {0.0f, c.value};
        AsioProcessBlock(pair, left.data(), right.data(), 2, 1, c.type, AsioOutputStage{});
        EXPECT_EQ(Hex(right.data(), bytes), c.bytes);
        EXPECT_EQ(left[0], 0);
    }
}

TEST(AsioOutputConversion, UnknownTypesAndDsdTypesWriteNothing)
{
    for (ASIOSampleType type : {5L, 7L, 12L, 21L, 32L, 33L, 40L, 99L}) {
        std::vector<unsigned char> left(8, 0xAA), right(8, 0xAA);
        const float value = 0.5f;
        AsioProcessBlock(&value, left.data(), right.data(), 1, 1, type, AsioOutputStage{});
        EXPECT_EQ(Hex(left.data(), 8), "AA AA AA AA AA AA AA AA") << type;
    }
}

TEST(AsioOutputConversion, DitherTouchesIntegerTypesOnly)
{
    CDither dither;
    AsioOutputStage stage;
    stage.dither = &dither;
    std::vector<float> analyserLeft(64), analyserRight(64);
    stage.analyserLeft = analyserLeft.data();
    stage.analyserRight = analyserRight.data();
    std::vector<float> block(128);
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = 0.4f * std::sin(0.1f * static_cast<float>(i));
    std::vector<float> left(64), right(64);
    AsioProcessBlock(block.data(), left.data(), right.data(), 2, 64, ASIOSTFloat32LSB, stage);
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(left[i], block[2 * i]);
        ASSERT_EQ(right[i], block[2 * i + 1]);
        ASSERT_EQ(analyserRight[i], block[2 * i + 1]);
    }
    std::vector<std::int16_t> left16(64), right16(64);
    AsioProcessBlock(block.data(), left16.data(), right16.data(), 2, 64, ASIOSTInt16LSB, stage);
    for (int i = 0; i < 64; ++i)
        ASSERT_NEAR(left16[i], block[2 * i] * 32767.0f, 1.5) << i;
}

// A buffer longer than the conversion's working stretch, through a trim at
// half level and the dither, gives what the fader and the dither make of each
// frame on its own, in one and two channels.
TEST(AsioOutputConversion, ALongBufferConvertsAsFrameByFrame)
{
    constexpr int kLong = 600;
    for (const int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        std::vector<float> block(static_cast<std::size_t>(kLong * channels));
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = 0.7f * std::sin(0.013f * static_cast<float>(i)) + (i % 2 ? 0.2f : -0.1f);
        CFaderPan trim;
        trim.SetFader(0.5f);
        trim.SetPan(0.3f);
        CDither dither;
        std::vector<float> analyserLeft(kLong), analyserRight(kLong);
        AsioOutputStage stage;
        stage.trim = &trim;
        stage.dither = &dither;
        stage.analyserLeft = analyserLeft.data();
        stage.analyserRight = analyserRight.data();
        std::vector<unsigned char> left(3 * kLong), right(3 * kLong);
        AsioProcessBlock(block.data(), left.data(), right.data(), channels, kLong, ASIOSTInt24MSB, stage);

        CDither frameDither;
        for (int i = 0; i < kLong; ++i) {
            float pair[2] = {block[static_cast<std::size_t>(i * channels)],
                             block[static_cast<std::size_t>(i * channels + channels - 1)]};
            trim.process(pair, pair);
            float out[2] = {pair[0], pair[1]};
            frameDither.process(pair, out, channels, 1);
            const float played[2] = {out[0], channels == 2 ? out[1] : out[0]};
            ASSERT_EQ(analyserLeft[static_cast<std::size_t>(i)], played[0]) << i;
            ASSERT_EQ(analyserRight[static_cast<std::size_t>(i)], played[1]) << i;
            const unsigned char* bytes[2] = {left.data() + 3 * i, right.data() + 3 * i};
            for (int c = 0; c < 2; ++c) {
                const auto value = static_cast<std::int32_t>(std::trunc(static_cast<double>(played[c]) * 8388607.0));
                const unsigned char want[3] = {static_cast<unsigned char>(value >> 16),
                                               static_cast<unsigned char>(value >> 8),
                                               static_cast<unsigned char>(value)};
                ASSERT_EQ(Hex(bytes[c], 3), Hex(want, 3)) << "frame " << i << " channel " << c;
            }
        }
    }
}

TEST(AsioInputConversion, ReadsBackEveryPcmTypeWithinOneStep)
{
    const ASIOSampleType types[] = {0, 1, 2, 3, 4, 8, 9, 10, 11, 16, 17, 18, 19, 20, 24, 25, 26, 27};
    const float values[2] = {0.3f, -0.7f};
    for (ASIOSampleType type : types) {
        SCOPED_TRACE(type);
        int bits = 0, isFloat = 0;
        ASSERT_EQ(GetAsioSampleFormat(type, &bits, &isFloat), 1);
        std::vector<unsigned char> left(16), right(16);
        AsioProcessBlock(values, left.data(), right.data(), 2, 1, type, AsioOutputStage{});
        float read[2] = {9.0f, 9.0f};
        ConvertAsioInputToFloat(left.data(), right.data(), 1, read, type, nullptr);
        // Written at 2^(bits-1) - 1 and read at 2^(bits-1): truncation and
        // that scale difference stay within two steps.
        const double step = isFloat ? 1e-7 : 2 * std::ldexp(1.0, 1 - bits);
        EXPECT_NEAR(read[0], values[0], step);
        EXPECT_NEAR(read[1], values[1], step);
    }
}

TEST(AsioInputConversion, FaderAndFullScaleLimitApply)
{
    CFaderPan fader;
    fader.SetFader(2.0f);
    float left[2] = {0.25f, 0.75f};
    float right[2] = {-0.75f, 0.0f};
    float out[4] = {};
    ConvertAsioInputToFloat(left, right, 2, out, ASIOSTFloat32LSB, &fader);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
    EXPECT_FLOAT_EQ(out[3], 0.0f);
}

TEST(AsioInputConversion, DsdTypesPassBytesThrough)
{
    unsigned char left[3] = {0x11, 0x22, 0x33};
    unsigned char right[3] = {0xA1, 0xA2, 0xA3};
    unsigned char out[6] = {};
    ConvertAsioInputToFloat(left, right, 3, reinterpret_cast<float*>(out), ASIOSTDSDInt8MSB1, nullptr);
    EXPECT_EQ(Hex(out, 6), "11 A1 22 A2 33 A3");
}

TEST(AsioSampleFormat, BitsAndFloatFlagPerType)
{
    struct Case {
        ASIOSampleType type;
        int bits;
        int isFloat;
    };
    const Case cases[] = {{0, 16, 0},  {8, 16, 0},  {24, 16, 0}, {1, 24, 0},  {11, 24, 0}, {27, 24, 0}, {2, 32, 0},
                          {18, 32, 0}, {3, 32, 1},  {19, 32, 1}, {4, 64, 1},  {20, 64, 1}, {9, 18, 0},  {25, 18, 0},
                          {10, 20, 0}, {26, 20, 0}, {32, 8, 0},  {33, 8, 0},  {40, 8, 0}};
    for (const Case& c : cases) {
        int bits = 0, isFloat = 1;
        ASSERT_EQ(GetAsioSampleFormat(c.type, &bits, &isFloat), 1) << c.type;
        EXPECT_EQ(bits, c.bits) << c.type;
        EXPECT_EQ(isFloat, c.isFloat) << c.type;
    }
    int bits = 77, isFloat = 1;
    EXPECT_EQ(GetAsioSampleFormat(12, &bits, &isFloat), 0);
    EXPECT_EQ(bits, 77);
    EXPECT_EQ(isFloat, 0);
}

} // namespace

// Integer PCM to and from normalised float planes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "VxWaveCore/FaderPan.h"
#include "VxWaveCore/SampleConversion.h"

namespace {

std::vector<unsigned char> Pack(const std::vector<std::int64_t>& samples, int bits)
{
    std::vector<unsigned char> bytes;
    for (std::int64_t v : samples) {
        const std::uint64_t u = static_cast<std::uint64_t>(bits == 8 ? v + 128 : v);
        for (int b = 0; b < bits / 8; ++b)
            bytes.push_back(static_cast<unsigned char>(u >> (8 * b)));
    }
    return bytes;
}

std::vector<std::int64_t> Unpack(const unsigned char* p, int count, int bits)
{
    std::vector<std::int64_t> samples;
    for (int i = 0; i < count; ++i, p += bits / 8) {
        std::int64_t v = 0;
        for (int b = 0; b < bits / 8; ++b)
            v |= static_cast<std::int64_t>(p[b]) << (8 * b);
        if (bits == 8)
            v -= 128;
        else if (v >= (std::int64_t{1} << (bits - 1)))
            v -= std::int64_t{1} << bits;
        samples.push_back(v);
    }
    return samples;
}

TEST(ChangeIntToAsioFloat, ScalesDependOnTheSign)
{
    struct Case {
        int bits;
        std::int64_t sample;
        float want;
    } cases[] = {
        {8, -128, -1.0f},  // byte 0
        {8, 127, 1.0f},    // byte 255
        {8, -64, -0.5f},
        {8, 0, 0.0f},
        {16, -32768, -32768.0f / 32769.0f},
        {16, 32767, 1.0f},
        {16, -16384, -16384.0f / 32769.0f},
        {24, -8388608, -8388608.0f / 8388609.0f},
        {24, 8388607, 1.0f},
        {32, -2147483647 - 1, -1.0f},
        {32, 1073741824, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.sample);
        const std::vector<unsigned char> in = Pack({c.sample}, c.bits);
        float left = 9, right = 9;
        ChangeIntToAsioFloat(&left, &right, in.data(), 1, c.bits, 1, 0);
        EXPECT_EQ(left, c.want);
        EXPECT_EQ(right, c.want);  // a mono source fills both planes
    }
}

// Whatever kernel the processor gets, every value comes out as the division
// by the sign's scale would give it: all 8- and 16-bit values, 24-bit ones
// in a stride that reaches both ends.
TEST(ChangeIntToAsioFloat, EverySampleIsTheExactQuotient)
{
    struct Width {
        int bits;
        std::int64_t lowest, highest, step;
        float up, down;
    } widths[] = {
        {8, -128, 127, 1, 127.0f, 128.0f},
        {16, -32768, 32767, 1, 32767.0f, 32769.0f},
        {24, -8388608, 8388607, 251, 8388607.0f, 8388609.0f},
    };
    for (const Width& w : widths) {
        std::vector<std::int64_t> samples;
        for (std::int64_t v = w.lowest; v <= w.highest; v += w.step)
            samples.push_back(v);
        samples.push_back(w.highest);
        const std::vector<unsigned char> in = Pack(samples, w.bits);
        const int frames = static_cast<int>(samples.size());
        std::vector<float> left(frames), right(frames);
        ChangeIntToAsioFloat(left.data(), right.data(), in.data(), 1, w.bits, frames, 0);
        int wrong = 0;
        for (int i = 0; i < frames; ++i) {
            const auto x = static_cast<float>(samples[i]);
            if (left[i] != x / (samples[i] >= 0 ? w.up : w.down))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << w.bits << " bits";
    }
}

TEST(ChangeIntToAsioFloat, StereoAndInputFader)
{
    const std::vector<unsigned char> in = Pack({32767, -32768, 0, 16384}, 16);
    float left[2], right[2];
    ChangeIntToAsioFloat(left, right, in.data(), 2, 16, 2, 0);
    EXPECT_EQ(left[0], 1.0f);
    EXPECT_EQ(right[0], -32768.0f / 32769.0f);
    EXPECT_EQ(left[1], 0.0f);
    EXPECT_EQ(right[1], 16384.0f / 32767.0f);

    wpGetInputFaderPan()->SetFader(0.5f);
    ChangeIntToAsioFloat(left, right, in.data(), 2, 16, 2, 1);
    wpGetInputFaderPan()->SetFader(1.0f);
    EXPECT_FLOAT_EQ(left[0], 0.5f);
    EXPECT_FLOAT_EQ(right[1], 0.5f * 16384.0f / 32767.0f);
}

TEST(ChangeIntToAsioFloat, GeneralFormLayouts)
{
    const std::vector<unsigned char> interleaved = Pack({32767, -32768, 16384, 0}, 16);
    const std::vector<unsigned char> planeL = Pack({32767, 16384}, 16), planeR = Pack({-32768, 0}, 16);
    const float a = 1.0f, b = -32768.0f / 32769.0f, c = 16384.0f / 32767.0f;

    float out[4] = {};
    ChangeIntToAsioFloat(out, nullptr, 2, interleaved.data(), nullptr, 2, 16, 2);
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{a, b, c, 0.0f}));

    float left[2] = {}, right[2] = {};
    ChangeIntToAsioFloat(left, right, 2, planeL.data(), planeR.data(), 2, 16, 2);
    EXPECT_EQ(left[0], a);
    EXPECT_EQ(right[0], b);
    EXPECT_EQ(left[1], c);

    float mono[2] = {};
    ChangeIntToAsioFloat(mono, nullptr, 1, interleaved.data(), nullptr, 2, 16, 2);
    EXPECT_EQ(mono[0], (a + b) * 0.5f);
    EXPECT_EQ(mono[1], c * 0.5f);

    float fromMono[4] = {};
    ChangeIntToAsioFloat(fromMono, nullptr, 2, planeL.data(), nullptr, 1, 16, 2);
    EXPECT_EQ(std::vector<float>(fromMono, fromMono + 4), (std::vector<float>{a, a, c, c}));

    // In place, 32-bit integers to floats of the same size.
    std::int32_t words[2] = {1073741824, -2147483647 - 1};
    auto* floats = reinterpret_cast<float*>(words);
    ChangeIntToAsioFloat(floats, nullptr, 2, reinterpret_cast<unsigned char*>(words), nullptr, 2, 32, 1);
    float inPlace[2];
    std::memcpy(inPlace, words, sizeof inPlace);
    EXPECT_EQ(inPlace[0], 0.5f);
    EXPECT_EQ(inPlace[1], -1.0f);
}

TEST(ChangeAsioFloatToInt, LimitsScalesAndRounding)
{
    struct Case {
        int bits;
        float value;
        std::int64_t truncated, rounded;
    } cases[] = {
        {8, 1.0f, 127, 127},          {8, -1.0f, -128, -128},       {8, 0.5f, 63, 63},
        {8, -0.5f, -64, -64},         {8, 2.0f, 127, 127},          {16, 1.0f, 32767, 32767},
        {16, -1.0f, -32768, -32768},  {16, 0.5f, 16383, 16384},     {16, -0.5f, -16384, -16385},
        {16, -0.99999f, -32768, -32768},
        {24, 1.0f, 8388607, 8388607}, {24, -1.0f, -8388608, -8388608}, {24, 0.5f, 4194303, 4194303},
        {32, 1.0f, 2147483647, 2147483647}, {32, -1.0f, -2147483648LL, -2147483648LL},
        {32, 0.5f, 1073741824, 1073741824}, {32, 1.5f, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.value);
        unsigned char out[8];
        const float left = c.value, right = c.value;
        ChangeAsioFloatToInt(out, 1, c.bits, &left, &right, 1);
        EXPECT_EQ(Unpack(out, 1, c.bits)[0], c.truncated);
        ChangeAsioFloatToInt(out, nullptr, 1, c.bits, &left, nullptr, 1, 1);
        EXPECT_EQ(Unpack(out, 1, c.bits)[0], c.rounded);
    }
}

TEST(ChangeAsioFloatToInt, Layouts)
{
    const float left[2] = {0.5f, -1.0f}, right[2] = {0.25f, 1.0f};
    unsigned char out[8];
    ChangeAsioFloatToInt(out, 2, 16, left, right, 2);
    EXPECT_EQ(Unpack(out, 4, 16), (std::vector<std::int64_t>{16383, 8191, -32768, 32767}));
    ChangeAsioFloatToInt(out, 1, 16, left, right, 2);
    EXPECT_EQ(Unpack(out, 2, 16), (std::vector<std::int64_t>{12287, 0}));  // 0.375 x 32767

    // General form: interleaved source to two channel buffers, rounded.
    const float interleaved[4] = {0.5f, 0.25f, -1.0f, 1.0f};
    unsigned char l[4], r[4];
    ChangeAsioFloatToInt(l, r, 2, 16, interleaved, nullptr, 2, 2);
    EXPECT_EQ(Unpack(l, 2, 16), (std::vector<std::int64_t>{16384, -32768}));
    EXPECT_EQ(Unpack(r, 2, 16), (std::vector<std::int64_t>{8192, 32767}));
    // A mono destination given two buffers fills both with the mean.
    ChangeAsioFloatToInt(l, r, 1, 16, left, right, 2, 2);
    EXPECT_EQ(Unpack(l, 2, 16), (std::vector<std::int64_t>{12288, 0}));
    EXPECT_EQ(Unpack(r, 2, 16), (std::vector<std::int64_t>{12288, 0}));

    // In place, floats to 32-bit integers of the same size.
    float words[2] = {0.5f, -1.0f};
    ChangeAsioFloatToInt(reinterpret_cast<unsigned char*>(words), nullptr, 2, 32, words, nullptr, 2, 1);
    EXPECT_EQ(Unpack(reinterpret_cast<unsigned char*>(words), 2, 32),
              (std::vector<std::int64_t>{1073741824, -2147483648LL}));
}

TEST(ChangeASIOFloat, ScaleAndInterleave)
{
    const float left[2] = {1.0f, -0.5f}, right[2] = {0.25f, -1.0f};
    float out[4];
    ChangeASIOFloatToFloat32(out, left, right, 2);
    EXPECT_EQ(std::vector<float>(out, out + 4),
              (std::vector<float>{2147483520.0f, 536870880.0f, -1073741760.0f, -2147483520.0f}));
    float samples[3] = {1.0f, -1.0f, 0.5f};
    ChangeASIOFloatToFloat32(samples, samples, 1, 3);
    EXPECT_EQ(std::vector<float>(samples, samples + 3),
              (std::vector<float>{2147483520.0f, -2147483520.0f, 1073741760.0f}));
    ChangeASIOFloatToASIOFloatInterleave(out, left, right, 2);
    EXPECT_EQ(std::vector<float>(out, out + 4), (std::vector<float>{1.0f, 0.25f, -0.5f, -1.0f}));
}

}  // namespace

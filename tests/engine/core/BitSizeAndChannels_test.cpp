// Interleaved PCM between every pair of 1/2 channels and 8/16/24/32 bits,
// integer or integer-scaled float, against a model of the rules written with
// floor divisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "VxWaveCore/SampleConversion.h"

namespace {

struct Side {
    int channels;
    int bits;
    bool isFloat;  // only on 32-bit sides
};

std::vector<double> Values(const Side& s)
{
    switch (s.bits) {
    case 8:  // signed values of the unsigned bytes 0, 1, 127, 128, 129, 254, 255
        return {-128, -127, -1, 0, 1, 126, 127};
    case 16:
        return {-32768, -32767, -3000, -257, -129, -128, -1, 0, 1, 127, 128, 255, 256, 1000, 32639, 32640, 32767};
    case 24:
        return {-8388608, -65536, -257, -2, -1, 0, 1, 127, 128, 255, 256, 8355839, 8355840, 8388607, 0x123456};
    default:
        if (!s.isFloat)
            return {-2147483648.0, -2147483647.0, -65537,      -2, -1, 0, 1, 65535, 65536,
                    2139095039.0 /* top 16 bits 32639 */, 2139095040.0 /* 32640 << 16 */, 2147483647.0, 12345678};
        return {0.0,          1.0,           -1.0,          0.5,          -0.5,        65536.5,       -65536.5,
                -65536.0,     2147483520.0,  2147483648.0,  -2147483648.0, -2147483904.0, 3e9,        -3e9,
                1e10,         12345.678,     -0.99,         8388608.75,   -8388608.75, 16777215.0};
    }
}

void Encode(unsigned char* p, double v, const Side& s)
{
    if (s.isFloat) {
        const float f = static_cast<float>(v);
        std::memcpy(p, &f, 4);
        return;
    }
    const std::int64_t i = static_cast<std::int64_t>(v) + (s.bits == 8 ? 128 : 0);
    for (int b = 0; b < s.bits / 8; ++b)
        p[b] = static_cast<unsigned char>(static_cast<std::uint64_t>(i) >> (8 * b));
}

double Decode(const unsigned char* p, const Side& s)
{
    if (s.isFloat) {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    std::int64_t v = 0;
    for (int b = 0; b < s.bits / 8; ++b)
        v |= static_cast<std::int64_t>(p[b]) << (8 * b);
    if (s.bits == 8)
        return static_cast<double>(v - 128);
    if (v >= (std::int64_t{1} << (s.bits - 1)))
        v -= std::int64_t{1} << s.bits;
    return static_cast<double>(v);
}

double Pow2(int e)
{
    return std::ldexp(1.0, e);
}

// The model of one sample.
double Model(double v, const Side& s, const Side& d, bool round)
{
    if (!s.isFloat && !d.isFloat) {
        if (round) {
            double top = std::floor(v / Pow2(s.bits - 16));
            if (top < 32640)
                top += 128;
            return std::floor(top / 256);
        }
        return std::floor(v * Pow2(d.bits - s.bits));
    }
    if (!s.isFloat)
        return static_cast<float>(v * Pow2(32 - s.bits));
    if (!d.isFloat) {
        const double f = static_cast<float>(v);
        const double t = f > 2147483520.0 ? 2147483647.0 : f < -2147483648.0 ? -2147483648.0 : std::trunc(f);
        return std::floor(t / Pow2(32 - d.bits));
    }
    return static_cast<float>(v);
}

double ModelMean(double a, double b, const Side& s, const Side& d)
{
    if (s.isFloat)
        return Model((static_cast<float>(a) + static_cast<float>(b)) * 0.5f, s, d, false);
    const int wide = d.isFloat ? 32 : std::max(s.bits, d.bits);
    const double mean = std::floor((a * Pow2(wide - s.bits) + b * Pow2(wide - s.bits)) / 2);
    return d.isFloat ? static_cast<float>(mean) : std::floor(mean * Pow2(d.bits - wide));
}

bool Rounds(const Side& s, const Side& d)
{
    return d.bits == 8 && d.channels == 2 && !s.isFloat &&
           ((s.channels == 2 && s.bits > 8) || (s.channels == 1 && s.bits == 24));
}

std::vector<Side> AllSides()
{
    std::vector<Side> sides;
    for (int channels = 1; channels <= 2; ++channels) {
        for (int bits : {8, 16, 24, 32})
            sides.push_back({channels, bits, false});
        sides.push_back({channels, 32, true});
    }
    return sides;
}

TEST(ChangeBitSizeAndChannels, EveryCombinationFollowsTheRules)
{
    for (const Side& s : AllSides())
        for (const Side& d : AllSides()) {
            SCOPED_TRACE(testing::Message() << s.channels << "x" << s.bits << (s.isFloat ? "f" : "") << " -> "
                                            << d.channels << "x" << d.bits << (d.isFloat ? "f" : ""));
            const std::vector<double> values = Values(s);
            const int n = static_cast<int>(values.size());
            // Frames: each value, paired in stereo with two other orderings.
            std::vector<std::vector<double>> frames;
            for (int i = 0; i < n; ++i) {
                if (s.channels == 1) {
                    frames.push_back({values[i]});
                } else {
                    frames.push_back({values[i], values[(i * 5 + 3) % n]});
                    frames.push_back({values[i], values[n - 1 - i]});
                }
            }
            const int count = static_cast<int>(frames.size());
            const int inBytes = s.bits / 8, outBytes = d.bits / 8;
            std::vector<unsigned char> source(static_cast<std::size_t>(count) * s.channels * inBytes);
            for (int f = 0; f < count; ++f)
                for (int c = 0; c < s.channels; ++c)
                    Encode(&source[(f * s.channels + c) * inBytes], frames[f][c], s);
            const std::size_t outSize = static_cast<std::size_t>(count) * d.channels * outBytes;
            std::vector<unsigned char> out(outSize + 16, 0xEE);

            const int written = ChangeBitSizeAndChannels(out.data(), d.channels, d.bits, d.isFloat, source.data(),
                                                         s.channels, s.bits, s.isFloat, count);
            EXPECT_EQ(written, static_cast<int>(outSize));
            for (std::size_t k = outSize; k < out.size(); ++k)
                ASSERT_EQ(out[k], 0xEE) << "wrote past the frames";

            const bool equal = s.channels == d.channels && s.bits == d.bits && s.isFloat == d.isFloat;
            for (int f = 0; f < count; ++f) {
                for (int c = 0; c < d.channels; ++c) {
                    double want;
                    if (equal)
                        want = Decode(&source[(f * s.channels + c) * inBytes], s);
                    else if (s.channels == 2 && d.channels == 1)
                        want = ModelMean(frames[f][0], frames[f][1], s, d);
                    else
                        want = Model(frames[f][s.channels == 1 ? 0 : c], s, d, Rounds(s, d));
                    const double got = Decode(&out[(f * d.channels + c) * outBytes], d);
                    ASSERT_EQ(got, want) << "frame " << f << " (" << frames[f][0]
                                         << (s.channels == 2 ? ", " + std::to_string(frames[f][1]) : "")
                                         << ") channel " << c;
                }
            }
        }
}

TEST(ChangeBitSizeAndChannels, NamedCases)
{
    // 16-bit stereo (1000, -3000) to 16-bit mono: the mean.
    const std::int16_t pair[2] = {1000, -3000};
    std::int16_t mono = 0;
    ChangeBitSizeAndChannels(reinterpret_cast<unsigned char*>(&mono), 1, 16, 0,
                             reinterpret_cast<const unsigned char*>(pair), 2, 16, 0, 1);
    EXPECT_EQ(mono, -1000);

    // 24-bit stereo (-2, -2) to 16-bit mono gives -1 whatever bytes follow the frame.
    for (unsigned char tail : {0x00, 0x7F, 0x80, 0xFF}) {
        const unsigned char frame[8] = {0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, tail, tail};
        mono = 0;
        ChangeBitSizeAndChannels(reinterpret_cast<unsigned char*>(&mono), 1, 16, 0, frame, 2, 24, 0, 1);
        EXPECT_EQ(mono, -1) << int(tail);
    }

    // 16-bit stereo (128, 128) to 8-bit stereo rounds; 16-bit mono 128 to 8-bit mono truncates.
    const std::int16_t stereo128[2] = {128, 128};
    unsigned char eight[2] = {0, 0};
    ChangeBitSizeAndChannels(eight, 2, 8, 0, reinterpret_cast<const unsigned char*>(stereo128), 2, 16, 0, 1);
    EXPECT_EQ(eight[0], 129);
    EXPECT_EQ(eight[1], 129);
    ChangeBitSizeAndChannels(eight, 1, 8, 0, reinterpret_cast<const unsigned char*>(stereo128), 1, 16, 0, 1);
    EXPECT_EQ(eight[0], 128);
}

TEST(ChangeBitSizeAndChannels, FullScaleSaturatesAtEveryWidth)
{
    const float samples[] = {3e9f, -3e9f, std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), 2147483648.0f};
    for (int bits : {8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        const int bytes = bits / 8;
        unsigned char out[5 * 4];
        ChangeBitSizeAndChannels(out, 1, bits, 0, reinterpret_cast<const unsigned char*>(samples), 1, 32, 1, 5);
        const Side d{1, bits, false};
        const double hi = Pow2(bits - 1) - 1, lo = -Pow2(bits - 1);
        EXPECT_EQ(Decode(out, d), hi);
        EXPECT_EQ(Decode(out + bytes, d), lo);
        EXPECT_EQ(Decode(out + 2 * bytes, d), hi);
        EXPECT_EQ(Decode(out + 3 * bytes, d), lo);
        EXPECT_EQ(Decode(out + 4 * bytes, d), hi);
    }
}

TEST(ChangeBitSizeAndChannels, NotANumberBecomesSilence)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::int16_t out = 77;
    ChangeBitSizeAndChannels(reinterpret_cast<unsigned char*>(&out), 1, 16, 0,
                             reinterpret_cast<const unsigned char*>(&nan), 1, 32, 1, 1);
    EXPECT_EQ(out, 0);
}

TEST(ChangeBitSizeAndChannels, UnsupportedFormatsWriteNothing)
{
    const unsigned char source[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    struct Case {
        int dc, db, sc, sb, frames;
    } cases[] = {{2, 16, 3, 16, 2}, {0, 16, 2, 16, 2}, {2, 12, 2, 16, 2}, {2, 16, 2, 64, 1}, {2, 16, 2, 16, 0},
                 {2, 16, 2, 16, -1}};
    for (const Case& c : cases) {
        unsigned char out[32];
        std::memset(out, 0xEE, sizeof out);
        EXPECT_EQ(ChangeBitSizeAndChannels(out, c.dc, c.db, 0, source, c.sc, c.sb, 0, c.frames), 0);
        for (unsigned char b : out)
            ASSERT_EQ(b, 0xEE);
    }
}

TEST(ChangeBitSizeAndChannels, NarrowsInPlace)
{
    std::int32_t samples[4] = {0x12345678, -0x12345678, 0x7FFFFFFF, -0x7FFFFFFF - 1};
    auto* bytes = reinterpret_cast<unsigned char*>(samples);
    EXPECT_EQ(ChangeBitSizeAndChannels(bytes, 2, 16, 0, bytes, 2, 32, 0, 2), 8);
    std::int16_t narrowed[4];
    std::memcpy(narrowed, bytes, sizeof narrowed);
    EXPECT_EQ(narrowed[0], 0x1234);
    EXPECT_EQ(narrowed[1], -0x1235);
    EXPECT_EQ(narrowed[2], 0x7FFF);
    EXPECT_EQ(narrowed[3], -0x8000);
}

}  // namespace

// Level layout and size estimates of peak files.
#include "document/PeakFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

TEST(PeakLevels, OneLevelPerBlockSizeThatFitsTheSource)
{
    struct Case {
        std::int64_t frames;
        int count;
        std::int64_t largest;
    } const cases[] = {{0, 0, 0},        {255, 0, 0},         {256, 1, 256},       {1000, 1, 256},
                       {1023, 1, 256},   {1024, 2, 1024},     {2000, 2, 1024},     {4096, 3, 4096},
                       {16383, 3, 4096}, {16384, 4, 16384},   {100000000, 4, 16384}};
    for (const Case& c : cases) {
        const PeakLevels levels = ComputePeakLevels(c.frames);
        EXPECT_EQ(levels.count, c.count) << c.frames;
        EXPECT_EQ(levels.largest, c.largest) << c.frames;
    }
}

TEST(PeakFileSize, MatchesTheLayout)
{
    EXPECT_EQ(PeakFileSize(0, 2), 44);
    EXPECT_EQ(PeakFileSize(255, 1), 44);
    EXPECT_EQ(PeakFileSize(2000, 2), 156);
    EXPECT_EQ(PeakFileSize(16384, 2), 788);
    EXPECT_EQ(PeakFileSize(1000, 1), 44 + 16 + 4 * 4);
}

TEST(FramesFittingWithPeakData, LargestCountWhoseAudioAndPeaksFit)
{
    for (std::int64_t budget : {std::int64_t{5000}, std::int64_t{1000000}, std::int64_t{123456789}}) {
        const int channels = 2;
        const std::int64_t bytesPerFrame = 4;
        const std::int64_t fit = FramesFittingWithPeakData(budget, channels, 16);
        EXPECT_LE(fit + PeakFileSize(fit, channels) / bytesPerFrame, budget) << budget;
        EXPECT_GE(fit + 1 + PeakFileSize(fit + 1, channels) / bytesPerFrame, budget) << budget;
    }
}

TEST(ScanSampleMinMax, ScalesEveryWidthToSixteenBits)
{
    const unsigned char u8[] = {0x00, 0xFF};                   // unsigned: -32768 and 127 x 256
    const unsigned char s24[] = {0x00, 0x34, 0x12, 0xFF, 0xFF, 0x80}; // 0x123400 >> 8, 0x80FFFF >> 8
    const unsigned char s32[] = {0xAA, 0xAA, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80};
    struct Case {
        const void* data;
        int bits;
        int max;
        int min;
    } const cases[] = {{u8, 8, 127 * 256, -32768}, {s24, 24, 0x1234, -32513}, {s32, 32, 0x4000, -32768}};
    for (const Case& c : cases) {
        PeakPair left = kEmptyPeakPair, right = kEmptyPeakPair;
        ScanSampleMinMax(c.data, 2, 1, c.bits, &left, &right);
        EXPECT_EQ(left.max, c.max) << c.bits;
        EXPECT_EQ(left.min, c.min) << c.bits;
        EXPECT_EQ(right.max, kEmptyPeakPair.max);
    }
}

// The vector paths fold their lanes at the end: one-signed data shows a fold
// that lets in anything but the samples themselves.
TEST(ScanSampleMinMax, SixteenBitAgreesWithAPlainScanAroundTheVectorWidths)
{
    for (int channels : {1, 2}) {
        for (int sign : {1, -1}) {
            for (int frames : {1, 15, 16, 17, 31, 32, 33, 64, 255, 256}) {
                std::vector<std::int16_t> s(static_cast<std::size_t>(channels * frames));
                int want[2][2] = {{-32768, 32767}, {-32768, 32767}};
                for (std::size_t i = 0; i < s.size(); ++i) {
                    s[i] = static_cast<std::int16_t>(sign * (100 + static_cast<int>((i * 7919) % 20000)));
                    int* w = want[channels == 2 ? i % 2 : 0];
                    w[0] = std::max<int>(w[0], s[i]);
                    w[1] = std::min<int>(w[1], s[i]);
                }
                PeakPair left = kEmptyPeakPair, right = kEmptyPeakPair;
                ScanSampleMinMax(s.data(), frames, channels, 16, &left, &right);
                SCOPED_TRACE(testing::Message() << channels << " channels, sign " << sign << ", " << frames);
                EXPECT_EQ(left.max, want[0][0]);
                EXPECT_EQ(left.min, want[0][1]);
                if (channels == 2) {
                    EXPECT_EQ(right.max, want[1][0]);
                    EXPECT_EQ(right.min, want[1][1]);
                }
            }
        }
    }
}

TEST(ScanSampleMinMax, SixteenBitStereoKeepsChannelsApartToTheLastFrame)
{
    for (int frames : {1, 7, 8, 9, 21, 300}) {
        std::vector<std::int16_t> s(static_cast<std::size_t>(2 * frames), 0);
        s[static_cast<std::size_t>(2 * (frames - 1))] = 1234;  // left, last frame
        s[static_cast<std::size_t>(2 * (frames / 2) + 1)] = -77; // right
        PeakPair left = kEmptyPeakPair, right = kEmptyPeakPair;
        ScanSampleMinMax(s.data(), frames, 2, 16, &left, &right);
        EXPECT_EQ(left.max, 1234) << frames;
        EXPECT_EQ(left.min, frames > 1 ? 0 : 1234) << frames;
        EXPECT_EQ(right.max, frames > 1 ? 0 : -77) << frames;
        EXPECT_EQ(right.min, -77) << frames;
    }
}

// The format record: filling, validity tests, nearest rate and adjustment.
#include <gtest/gtest.h>

#include <cstring>

#include "VxWaveCore/FormatRecord.h"

namespace {

void ExpectFormat(const WAVEFORMATEX& f, WORD tag, WORD channels, DWORD rate, WORD bits, WORD align, DWORD perSec)
{
    EXPECT_EQ(f.wFormatTag, tag);
    EXPECT_EQ(f.nChannels, channels);
    EXPECT_EQ(f.nSamplesPerSec, rate);
    EXPECT_EQ(f.wBitsPerSample, bits);
    EXPECT_EQ(f.nBlockAlign, align);
    EXPECT_EQ(f.nAvgBytesPerSec, perSec);
    EXPECT_EQ(f.cbSize, 0);
}

CQVTWAVEFORMATEX Raw(WORD tag, WORD channels, DWORD rate, WORD bits)
{
    CQVTWAVEFORMATEX f;
    std::memset(&f, 0xA5, sizeof f);
    f.wFormatTag = tag;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    return f;
}

TEST(FormatRecord, SetFillsEveryFieldWithoutChecking)
{
    CQVTWAVEFORMATEX f = Raw(0, 0, 0, 0);
    f.Set(2, 44100, 16, 0);
    ExpectFormat(f, 1, 2, 44100, 16, 4, 176400);
    f.Set(2, 44100, 32, 1);
    ExpectFormat(f, 3, 2, 44100, 32, 8, 352800);
    f.Set(1, 12345, 12, 0);  // block align truncates
    ExpectFormat(f, 1, 1, 12345, 12, 1, 12345);
    const CQVTWAVEFORMATEX built(6, 96000, 24, 0);
    ExpectFormat(built, 1, 6, 96000, 24, 18, 1728000);
}

TEST(FormatRecord, IsPassedAsAPlainWaveFormat)
{
    CQVTWAVEFORMATEX f(1, 8000, 8, 0);
    const WAVEFORMATEX* plain = &f;
    EXPECT_EQ(static_cast<const void*>(plain), static_cast<const void*>(&f));
    CQVTWAVEFORMATEX copy = Raw(9, 9, 9, 9);
    copy = f;
    EXPECT_EQ(std::memcmp(&copy, &f, sizeof f), 0);
}

TEST(FormatRecord, ValidityTests)
{
    struct Case {
        WORD tag, channels;
        DWORD rate;
        WORD bits;
        int tagOk, channelsOk, rateOk, bitsOk;
    } cases[] = {
        {1, 1, 4000, 8, 1, 1, 1, 1},      {1, 2, 192000, 24, 1, 1, 1, 1},
        {3, 2, 44100, 32, 0, 1, 1, 0},    {1, 0, 12000, 16, 1, 0, 0, 1},
        {1, 3, 64000, 12, 1, 0, 0, 0},    {2, 2, 88200, 16, 0, 1, 0, 1},
        {1, 2, 176400, 16, 1, 1, 0, 1},   {1, 2, 11025, 16, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << "/" << c.channels << "/" << c.rate << "/" << c.bits);
        const CQVTWAVEFORMATEX f = Raw(c.tag, c.channels, c.rate, c.bits);
        EXPECT_EQ(f.IsValidFormatTag(), c.tagOk);
        EXPECT_EQ(f.IsValidChannel(), c.channelsOk);
        EXPECT_EQ(f.IsValidSamplesPerSec(), c.rateOk);
        EXPECT_EQ(f.IsValidBitsPerSample(), c.bitsOk);
    }
}

TEST(FormatRecord, NearestRateIsTheNextSupportedRateAtOrAbove)
{
    const DWORD cases[][2] = {{0, 4000},        {4000, 4000},     {4001, 8000},    {11024, 11025},
                              {44101, 48000},   {88200, 96000},   {176400, 192000}, {192000, 192000},
                              {192001, 44100},  {0xFFFFFFFFu, 44100}};
    for (const auto& c : cases) {
        CQVTWAVEFORMATEX f = Raw(1, 2, c[0], 16);
        EXPECT_EQ(f.GetNearestSamplesPerSec(), static_cast<int>(c[1])) << c[0];
        EXPECT_EQ(f.nSamplesPerSec, c[0]);
    }
}

TEST(FormatRecord, AdjustMakesTheNearestSupportedPcmFormat)
{
    struct Case {
        WORD tag, channels;
        DWORD rate;
        WORD bits;
        WORD wantChannels;
        DWORD wantRate;
        WORD wantBits;
    } cases[] = {
        {3, 2, 48000, 32, 2, 48000, 16},   // float always ends as 16-bit stereo
        {3, 1, 44100, 16, 2, 44100, 16},
        {1, 1, 44100, 8, 1, 44100, 8},     // already supported: unchanged
        {1, 6, 96000, 24, 2, 96000, 24},
        {1, 2, 44100, 32, 2, 44100, 16},
        {1, 1, 88200, 16, 1, 96000, 16},
        {1, 2, 250000, 16, 2, 44100, 16},
        {0xFFFE, 2, 44100, 24, 2, 44100, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << "/" << c.channels << "/" << c.rate << "/" << c.bits);
        CQVTWAVEFORMATEX f = Raw(c.tag, c.channels, c.rate, c.bits);
        f.cbSize = 22;
        f.Adjust();
        const WORD align = static_cast<WORD>(c.wantChannels * c.wantBits / 8);
        ExpectFormat(f, 1, c.wantChannels, c.wantRate, c.wantBits, align, align * c.wantRate);
    }
}

}  // namespace

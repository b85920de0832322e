// The position display's texts and the frames typed entries stand for.
#include "transport/PositionText.h"

#include <gtest/gtest.h>

namespace {

struct TimeCase {
    std::int64_t frames;
    int rate;
    const char* minutes;
    const char* seconds;
    const char* milliseconds;
};

TEST(PositionTimeText, ShowsOnlyTheGroupsThatAreNotZero)
{
    const TimeCase cases[] = {
        {static_cast<std::int64_t>(65.5 * 44100), 44100, "1", "05", "500.00"},
        {11025, 44100, "", "", "250.00"},
        {0, 44100, "", "", "0.00"},
        {48000 * 3 + 24, 48000, "", "03", "000.50"},
        {48000LL * 60 * 100, 48000, "100", "00", "000.00"},
    };
    for (const TimeCase& c : cases) {
        const PositionTimeText t = FormatPositionTime(c.frames, c.rate);
        EXPECT_EQ(t.minutes, c.minutes) << c.frames;
        EXPECT_EQ(t.seconds, c.seconds) << c.frames;
        EXPECT_EQ(t.milliseconds, c.milliseconds) << c.frames;
    }
}

TEST(PositionTimeText, ARateOfZeroShowsTheStart)
{
    const PositionTimeText t = FormatPositionTime(123456, 0);
    EXPECT_EQ(t.minutes, "");
    EXPECT_EQ(t.milliseconds, "0.00");
}

TEST(TimeEntry, OpensWithTheCursorAndAppliesToTheNearestFrame)
{
    EXPECT_EQ(TimeEntryText(static_cast<std::int64_t>(65.12345 * 48000), 48000), "0001m05s123.44ms");
    EXPECT_EQ(TimeEntryText(0, 44100), "0000m00s000.00ms");

    std::int64_t frame = -1;
    ASSERT_TRUE(ParseTimeEntry("0001m05s123.45", 48000, &frame));
    EXPECT_EQ(frame, static_cast<std::int64_t>(48000 * 65.12345 + 0.5));
    // The text the display sets, with its "ms", reads the same.
    ASSERT_TRUE(ParseTimeEntry("0001m05s123.45ms", 48000, &frame));
    EXPECT_EQ(frame, static_cast<std::int64_t>(48000 * 65.12345 + 0.5));
}

TEST(TimeEntry, RefusesTextsOutOfLayout)
{
    std::int64_t frame = 7;
    for (const char* text : {"", "0001m05s123.4", "00a1m05s123.45", "0001m0xs123.45", "0001m05s12..45"})
        EXPECT_FALSE(ParseTimeEntry(text, 44100, &frame)) << text;
    EXPECT_EQ(frame, 7);
}

TEST(SampleEntry, ThirteenDigits)
{
    EXPECT_EQ(SampleEntryText(44100), "0000000044100");
    EXPECT_EQ(SampleEntryText(123456789012345), "3456789012345");
    std::int64_t value = 0;
    ASSERT_TRUE(ParseSampleEntry("9999999999999", &value));
    EXPECT_EQ(value, 9999999999999);
    EXPECT_FALSE(ParseSampleEntry("999999999999", &value));
    EXPECT_FALSE(ParseSampleEntry("00000000000x1", &value));
}

TEST(BeatEntry, TextKeepsTheSignBeforeTheDigits)
{
    EXPECT_EQ(BeatEntryText(-12, 1, 0), "000-12.01.000");
    EXPECT_EQ(BeatEntryText(3, 2, 240), "000003.02.240");
    EXPECT_EQ(BeatEntryText(1234567, 1, 0), "234567.01.000");
    EXPECT_EQ(BeatEntryText(-1234567, 1, 0), "-34567.01.000");
}

TEST(BeatEntry, FramesFromBarBeatAndTick)
{
    BeatEntrySettings settings; // 4/4 at 120 beats per minute
    settings.origin = 1000;
    std::int64_t frame = 0;
    ASSERT_TRUE(ParseBeatEntry("000-01.01.000", settings, 44100, &frame));
    EXPECT_EQ(frame, 1000 - 88200);
    ASSERT_TRUE(ParseBeatEntry("000001.01.000", settings, 44100, &frame));
    EXPECT_EQ(frame, 1000);
    ASSERT_TRUE(ParseBeatEntry("000000.00.000", settings, 44100, &frame));
    EXPECT_EQ(frame, 1000);
    // Bar 2, beat 2, half a beat of ticks (240 of 480 per quarter).
    ASSERT_TRUE(ParseBeatEntry("000002.02.240", settings, 44100, &frame));
    EXPECT_EQ(frame, 1000 + 88200 + 22050 + 11025);
}

TEST(BeatEntry, ATempoOfZeroIsRefusedRatherThanDividedBy)
{
    BeatEntrySettings settings;
    settings.tempo = 0;
    std::int64_t frame = 5;
    EXPECT_FALSE(ParseBeatEntry("000002.01.000", settings, 44100, &frame));
    EXPECT_EQ(frame, 5);
}

} // namespace

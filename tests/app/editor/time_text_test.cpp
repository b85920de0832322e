#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/TimeText.h"

namespace {

struct PositionCase {
    std::int64_t frames;
    int rate;
    const char* text;
};

TEST(FormatMinSecMs, PadsTheMillisecondsOnceSecondsAreShown)
{
    const PositionCase cases[] = {
        {0, 44100, "0.00ms"},
        {22050, 44100, "500.00ms"},
        {441, 44100, "10.00ms"},
        {44100, 44100, "01s000.00ms"},
        {66150, 44100, "01s500.00ms"},
        {2667168, 44100, "1m00s480.00ms"},
        {44100 * 61 + 441, 44100, "1m01s010.00ms"},
    };
    for (const auto& c : cases) {
        std::string text;
        FormatMinSecMs(c.frames, c.rate, text);
        EXPECT_EQ(text, c.text) << c.frames;
    }
}

// A rest of 999.995 ms or more rounds to 1000.00: it belongs to the next second.
TEST(FormatMinSecMs, CarriesARestThatRoundsToAWholeSecond)
{
    const PositionCase cases[] = {
        {999996, 1000000, "01s000.00ms"},
        {1999996, 1000000, "02s000.00ms"},
        {59999996, 1000000, "1m00s000.00ms"},
        {999994, 1000000, "999.99ms"},
    };
    for (const auto& c : cases) {
        std::string text;
        FormatMinSecMs(c.frames, c.rate, text);
        EXPECT_EQ(text, c.text) << c.frames;
    }
    std::string minutes, seconds, milliseconds;
    SplitMinSecMs(1999996, 1000000, minutes, seconds, milliseconds);
    EXPECT_EQ(minutes, "");
    EXPECT_EQ(seconds, "02");
    EXPECT_EQ(milliseconds, "000.00");
}

TEST(FormatMinSecMsLength, TakesTheDifferenceOfTheShownTexts)
{
    struct Case {
        std::int64_t start, end;
        int rate;
        const char* text;
    };
    const Case cases[] = {
        {1000, 1000, 44100, "0.00ms"},
        {39690, 48510, 44100, "200.00ms"},       // 0.9 s to 1.1 s
        {2623950, 2701125, 44100, "01s750.00ms"}, // 59.5 s to 61.25 s
        {0, 2667168, 44100, "1m00s480.00ms"},
        {0, 220, 44100, "4.99ms"},
        {0, 999996, 1000000, "01s000.00ms"},
    };
    for (const auto& c : cases) {
        std::string text;
        FormatMinSecMsLength(c.start, c.end, c.rate, text);
        EXPECT_EQ(text, c.text) << c.start << " - " << c.end;
    }
}

TEST(FormatBeatLength, ShowsOnlyThePartsPresent)
{
    std::string text;
    FormatBeatLength(2, 3, 120, text);
    EXPECT_EQ(text, "2.03.120");
    FormatBeatLength(0, 3, 120, text);
    EXPECT_EQ(text, "03.120");
    FormatBeatLength(0, 0, 120, text);
    EXPECT_EQ(text, "120");
    FormatBeatLength(1, 0, 5, text);
    EXPECT_EQ(text, "1.00.005");
}

TEST(FormatRulerTime, WholeMillisecondsLoseTheirFraction)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.0, "0"}, {0.0125, "12.50ms"}, {1.5, "1s500ms"}, {60.0, "1m"}, {61.25, "1m1s250ms"},
        {10.0, "10s"}, {0.002, "2ms"}, {-1.0, "0"},
    };
    for (const auto& c : cases) {
        std::string text;
        FormatRulerTime(c.seconds, text);
        EXPECT_EQ(text, c.text) << c.seconds;
    }
}

TEST(FormatPositionText, TimeAndSampleForms)
{
    std::string text;
    FormatPositionText(44100, 44100, false, 0, text);
    EXPECT_EQ(text, "1s0.00ms");
    FormatPositionText(2700000, 44100, false, 0, text);
    EXPECT_EQ(text, "1m1s224.49ms");
    FormatPositionText(441, 44100, false, 0, text);
    EXPECT_EQ(text, "10.00ms");
    FormatPositionText(5000000000LL, 44100, true, 0, text);
    EXPECT_EQ(text, "5000000000");
    FormatPositionText(10, 44100, true, 64, text);
    EXPECT_EQ(text, "640");
}

TEST(FormatZoomText, PowersOfTwoEitherSideOfOne)
{
    std::string text;
    FormatZoomText(1.0 / 8, text);
    EXPECT_EQ(text, "x 8 : 1");
    FormatZoomText(4096.0, text);
    EXPECT_EQ(text, "x 1 : 4096");
    FormatZoomText(1.0, text);
    EXPECT_EQ(text, "x 1 : 1");
}

TEST(FormatRulerLabel, StaysWithinThirtyCharacters)
{
    char buffer[30];
    EXPECT_EQ(FormatRulerLabel(buffer, "%d:%d", 12, 3), 4);
    EXPECT_STREQ(buffer, "12:3");
    EXPECT_EQ(FormatRulerLabel(buffer, "%s", "0123456789012345678901234567890123456789"), 29);
    EXPECT_EQ(std::strlen(buffer), 29u);
}

} // namespace

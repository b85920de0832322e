// What keys do to the position entry fields' texts.
#include "transport/EntryFieldKeys.h"

#include <gtest/gtest.h>

namespace {

void Type(TimeFieldState& s, const char* keys)
{
    for (const char* k = keys; *k; ++k) {
        if (*k == '.')
            TimeFieldKey(s, EntryKey::Point);
        else
            TimeFieldKey(s, EntryKey::Digit, *k - '0');
    }
}

TEST(TimeField, MillisecondsTypedDigitByDigit)
{
    TimeFieldState s;
    s.text = "0001m05s999.99ms";
    s.group = 2;
    const char* steps[] = {"0001m05s001.00", "0001m05s012.00", "0001m05s123.00"};
    for (int i = 0; i < 3; ++i) {
        TimeFieldKey(s, EntryKey::Digit, i + 1);
        EXPECT_EQ(s.text, steps[i]);
    }
    Type(s, ".456");
    EXPECT_EQ(s.text, "0001m05s123.45"); // a third decimal is ignored
    TimeFieldKey(s, EntryKey::Backspace);
    EXPECT_EQ(s.text, "0001m05s123.40");
}

TEST(TimeField, MinutesShiftInAndSecondsTakeTwoDigits)
{
    TimeFieldState s;
    s.text = "0007m00s000.00";
    Type(s, "12");
    EXPECT_EQ(s.text, "0012m00s000.00");
    TimeFieldKey(s, EntryKey::Right);
    Type(s, "45");
    EXPECT_EQ(s.text, "0012m45s000.00");
    TimeFieldKey(s, EntryKey::Left);
    TimeFieldKey(s, EntryKey::Backspace);
    EXPECT_EQ(s.text, "0000m45s000.00");
}

TEST(TimeField, UpAndDownStopAtTheirLimits)
{
    TimeFieldState s;
    s.text = "9999m59s999.00";
    for (int group = 0; group < 3; ++group) {
        s.group = group;
        TimeFieldKey(s, EntryKey::Up);
    }
    EXPECT_EQ(s.text, "9999m59s999.00");
    s.text = "0000m00s000.00";
    for (int group = 0; group < 3; ++group) {
        s.group = group;
        TimeFieldKey(s, EntryKey::Down);
    }
    EXPECT_EQ(s.text, "0000m00s000.00");
    s.text = "0000m58s000.00";
    s.group = 1;
    TimeFieldKey(s, EntryKey::Up);
    TimeFieldKey(s, EntryKey::Up);
    EXPECT_EQ(s.text, "0000m59s000.00");
}

TEST(SampleField, WholeNumberAndSingleDigits)
{
    SampleFieldState s;
    s.text = "0000000044100";
    SampleFieldKey(s, EntryKey::Digit, 7);
    EXPECT_EQ(s.text, "0000000000007");
    SampleFieldKey(s, EntryKey::Digit, 5);
    EXPECT_EQ(s.text, "0000000000075");
    SampleFieldKey(s, EntryKey::Backspace);
    EXPECT_EQ(s.text, "0000000000007");

    s.text = "9999999999999";
    SampleFieldKey(s, EntryKey::Up);
    EXPECT_EQ(s.text, "9999999999999");
    s.text = "0000000000000";
    SampleFieldKey(s, EntryKey::Down);
    EXPECT_EQ(s.text, "0000000000000");

    s.text = "0000000000009";
    for (int i = 0; i < 13; ++i)
        SampleFieldKey(s, EntryKey::Right);
    EXPECT_EQ(s.selection, 12);
    SampleFieldKey(s, EntryKey::Up);
    EXPECT_EQ(s.text, "0000000000009");
    SampleFieldKey(s, EntryKey::Left);
    SampleFieldKey(s, EntryKey::Digit, 4);
    EXPECT_EQ(s.text, "0000000000049");
}

} // namespace

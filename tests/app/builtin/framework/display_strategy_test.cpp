// Display strategies: the numbers' decimals, plus sign, separators and the
// kilohertz switch; ratios; choices shown and parsed.
#include "builtin/DisplayStrategy.h"

#include <gtest/gtest.h>

#include <string>

using namespace Soup;

namespace {

std::string Text(IDisplayStrategy& display, float value)
{
    char out[kDisplayTextBytes] = {};
    const int length = display.ValueToText(value, out);
    EXPECT_EQ(length, static_cast<int>(std::string(out).size()));
    return out;
}

VariablePrecisionDisplayStrategy Numbers(int unitKind, int digits, int decimals, bool plus, bool showUnits = false)
{
    VariablePrecisionDisplayStrategy display(unitKind, digits, decimals, 0);
    display.SetShowUnits(showUnits, true);
    display.SetPlusSign(plus);
    return display;
}

} // namespace

TEST(DisplayStrategy, NumbersTakeTheDecimalsTheirMagnitudeAllows)
{
    struct Case {
        const char* what;
        int unitKind, digits, decimals;
        bool plus, units;
        float value;
        const char* text;
    } const cases[] = {
        {"trim: two decimals", 3, 3, 2, true, false, 1.234f, "+1.23 "},
        {"trim: one decimal at two digits", 3, 3, 2, true, false, 12.0f, "+12.0 "},
        {"trim: a whole number keeps one decimal, two spaces", 3, 3, 2, true, false, 3.0f, "+3.0  "},
        {"trim: a half", 3, 3, 2, true, false, 0.5f, "+0.50 "},
        {"trim: three digits, no decimals", 3, 3, 2, true, false, 150.0f, "+150 "},
        {"trim: rounds to zero, never signed", 3, 3, 2, true, false, 0.004f, "0.0 "},
        {"negative near zero", 3, 3, 2, true, false, -0.001f, "0.0 "},
        {"zero with one decimal at most", 3, 3, 1, false, false, 0.01f, "0 "},
        {"negative", 3, 3, 2, false, false, -6.5f, "-6.50 "},
        {"hertz below the switch", 5, 4, 2, false, false, 440.0f, "440.0 "},
        {"kilohertz", 5, 4, 2, false, false, 1500.0f, "1.50 "},
        {"kilohertz, whole number", 5, 4, 2, false, false, 2000.0f, "2.0  "},
        {"hertz stays below 999.95 with four digits", 5, 4, 2, false, false, 999.9f, "999.9 "},
        {"and switches at it", 5, 4, 2, false, false, 999.95f, "1.0  "},
        {"with three digits the switch is at 999.5", 5, 3, 2, false, false, 999.5f, "1.0  "},
        {"units shown", 7, 3, 1, false, true, 25.0f, "25.0 ms"},
        {"kilohertz named when units are shown", 5, 4, 2, false, true, 1500.0f, "1.50 kHz"},
        {"ratio, whole number", 9, 3, 2, false, false, 2.0f, "1 to 2"},
        {"ratio with one decimal", 9, 3, 1, false, false, 2.0f, "1 to 2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto display = Numbers(c.unitKind, c.digits, c.decimals, c.plus, c.units);
        EXPECT_EQ(Text(display, c.value), c.text);
        EXPECT_EQ(display.TextToValue("12"), 0.0f) << "typed numbers are parsed elsewhere";
    }
}

TEST(DisplayStrategy, ChoicesShowByValueFromTheRangeStartAndParseExactly)
{
    static const std::string inOut[] = {"OUT", "IN"};
    GenericDisplayStrategy effectIn(0, 2, inOut, 0.0f);
    EXPECT_EQ(Text(effectIn, 0), "OUT");
    EXPECT_EQ(Text(effectIn, 1), "IN");
    EXPECT_EQ(effectIn.TextToValue("IN"), 1.0f);
    EXPECT_EQ(effectIn.TextToValue("in"), 0.0f) << "case-sensitive";
    EXPECT_EQ(effectIn.TextToValue("IN "), 0.0f) << "over the whole text";

    static const std::string four[] = {"A", "B", "C", "D"};
    GenericDisplayStrategy fromZero(0, 4, four, 0.0f), fromOne(0, 4, four, 1.0f);
    EXPECT_EQ(Text(fromZero, 0), "A");
    EXPECT_EQ(Text(fromOne, 1), "A");
    EXPECT_EQ(Text(fromOne, 4), "D");
    EXPECT_EQ(Text(fromOne, 9), "") << "outside the list nothing is read past it";
    EXPECT_FLOAT_EQ(fromOne.TextToValue("C"), 2.0f / 3.0f);
}

TEST(DisplayStrategy, UnitTable)
{
    EXPECT_STREQ(UnitText(3), "dB");
    EXPECT_STREQ(UnitText(6), "KHz");
    EXPECT_STREQ(UnitText(10), "%");
    EXPECT_STREQ(UnitText(17), "Deg");
    EXPECT_STREQ(UnitText(9), "");
    EXPECT_STREQ(UnitText(20), "");
    auto display = Numbers(8, 3, 2, false);
    EXPECT_STREQ(display.GetUnitText(), "s");
}

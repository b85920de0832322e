// Parameters built from an effect's three table rows, and the definition
// set that holds them.
#include "builtin/ParameterDefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Soup;

namespace {

const std::string kInOut[] = {"OUT", "IN"};

const ParameterDescriptorRow kDescriptors[] = {
    {"", "", "HF Limit", kDefaultNormalised, 0.745951f, {0, 1, 0, 0}},
    {"", "", "Input Trim", kDefaultNormalised, 0.5f, {0, 1, 1, 1}},
    {"", "", "Effect In", kDefaultInUnits, 1.0f, {0, 0, 0, 1}},
    {"", "", "Mode", kDefaultStepIndex, 2.0f, {0, 0, 1, 1}},
};
const ParameterLawRow kLaws[] = {
    {0.0519f, 519.0f, kLawLog, 0, false},
    {-18.0f, 18.0f, kLawLinear, 0, false},
    {0.0f, 1.0f, kLawBinary, 2, false},
    {0.0f, 10.0f, kLawLinear, 6, false},
};
const ParameterDisplayRow kDisplays[] = {
    {6, false, false, 3, 2, 0, nullptr},
    {3, false, true, 3, 2, 7, nullptr},
    {0, false, false, 3, 3, 0, kInOut},
    {0, false, false, 3, 0, 0, nullptr},
};

class TestDefs : public GruelParameterDefs {
public:
    const char* GetName() const override { return "Kavlen Test"; }
    int GetNumParameters() const override { return 4; }
    int GetNumParametersAlt() const override { return 4; }
};

} // namespace

TEST(ParameterDefs, RowsGiveEachParameterItsDefaultFlagsAndTexts)
{
    TestDefs defs;
    defs.BuildParameters(kDescriptors, kLaws, kDisplays);
    EXPECT_EQ(defs.ExpectedCount(), 4);

    IParameter* limit = defs.GetParameter(0);
    ASSERT_NE(limit, nullptr);
    EXPECT_STREQ(limit->GetName(), "HF Limit");
    EXPECT_NEAR(limit->GetValue(), 50.0f, 0.05f) << "a normalised default through the log law";
    EXPECT_TRUE(limit->IsAutomatable());
    EXPECT_FALSE(limit->GetFlag0());
    EXPECT_FALSE(limit->GetFlag2());
    EXPECT_FALSE(limit->GetFlag3());

    IParameter* trim = defs.GetParameter(1);
    EXPECT_EQ(trim->GetValue(), 0.0f);
    EXPECT_TRUE(trim->GetFlag2());
    EXPECT_TRUE(trim->GetFlag3());
    EXPECT_EQ(trim->GetDisplayStrategy()->GetHint(), 7);
    char text[kDisplayTextBytes];
    trim->ValueToText(1.234f, text);
    EXPECT_STREQ(text, "+1.23 ");
    EXPECT_FLOAT_EQ(trim->GetNormalisedValue(), 0.5f);
    trim->SetNormalisedValue(0.75f);
    EXPECT_FLOAT_EQ(trim->GetValue(), 9.0f);

    IParameter* effectIn = defs.GetParameter(2);
    EXPECT_FALSE(effectIn->IsAutomatable());
    EXPECT_TRUE(effectIn->GetFlag3());
    EXPECT_TRUE(effectIn->IsDiscrete());
    EXPECT_EQ(effectIn->GetChoices(), kInOut);
    effectIn->ValueToText(effectIn->GetValue(), text);
    EXPECT_STREQ(text, "IN");

    EXPECT_EQ(defs.GetParameter(3)->GetValue(), 4.0f) << "a step index: floor(2 * 2 + 0 + 0.5)";
    EXPECT_STREQ(defs.GetParameter(3)->GetShortName(), "") << "the row's empty short name, not the label";
}

TEST(ParameterDefs, IndexesOutsideTheSetGiveNothing)
{
    TestDefs defs;
    defs.BuildParameters(kDescriptors, kLaws, kDisplays);
    for (const int index : {-1, 4, 1 << 30}) {
        EXPECT_EQ(defs.GetParameter(index), nullptr) << index;
        EXPECT_FALSE(defs.IsValidIndex(index)) << index;
    }
    EXPECT_TRUE(defs.IsValidIndex(3));
    EXPECT_EQ(defs.GetNumPrograms(), 16);
    EXPECT_EQ(defs.GetPluginId(), -1);
}

TEST(ParameterDefs, EveryDefaultKind)
{
    const ParameterLawRow linear{-10.0f, 10.0f, kLawLinear, 0, false};
    std::unique_ptr<ILawStrategy> law(CreateLaw(kLawLinear, -10, 10));
    const struct {
        int kind;
        float value;
        float expected;
    } cases[] = {
        {kDefaultInUnits, 3.5f, 3.5f},
        {kDefaultNormalised, 0.25f, -5.0f},
        {kDefaultFullScale, 0.0f, 0.0f},
        {kDefaultFullScale, 2147483647.0f, 10.0f},
        {kDefaultMinimum, 0, -10.0f},
        {kDefaultMaximum, 0, 10.0f},
        {kDefaultMiddle, 0, 0.0f},
    };
    for (const auto& c : cases) {
        const ParameterDescriptorRow row{"", "", "x", c.kind, c.value, {0, 1, 0, 0}};
        EXPECT_NEAR(DefaultInUnits(row, linear, *law), c.expected, 1e-4f) << "kind " << c.kind;
    }
}

TEST(ParameterDefs, ABuildReplacesEveryParameter)
{
    TestDefs defs;
    defs.BuildParameters(kDescriptors, kLaws, kDisplays);
    IParameter* before = defs.GetParameter(0);
    before->SetValue(123.0f);
    defs.BuildParameters(kDescriptors, kLaws, kDisplays);
    EXPECT_NEAR(defs.GetParameter(0)->GetValue(), 50.0f, 0.05f) << "built again from its rows";
}

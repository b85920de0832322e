// Parameter laws: each kind's curve at known points, falling ranges, steps,
// clamping, the edge margin and the fader law's segments.
#include "builtin/LawStrategy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Soup;

namespace {

std::unique_ptr<ILawStrategy> Law(int kind, float first, float second, int steps = 0)
{
    std::unique_ptr<ILawStrategy> law(CreateLaw(kind, first, second));
    if (law)
        law->SetSteps(steps);
    return law;
}

} // namespace

TEST(LawStrategy, EachKindMapsKnownPoints)
{
    struct Case {
        const char* what;
        int kind;
        float first, second;
        int steps;
        float normalised;
        float units;
        float tolerance;
    } const cases[] = {
        {"log: the middle is the geometric mean", kLawLog, 20, 420, 0, 0.5f, std::sqrt(20.0f * 420.0f), 0.01f},
        {"linear", kLawLinear, -18, 18, 0, 0.25f, -9, 1e-5f},
        {"square above the middle", kLawSquare, -12, 12, 0, 0.75f, 3, 1e-5f},
        {"square at the middle", kLawSquare, -12, 12, 0, 0.5f, 0, 1e-5f},
        {"square below the middle", kLawSquare, 0, 8, 0, 0.25f, 3, 1e-5f},
        {"one minus square", kLawOneMinusSquare, 0, 10, 0, 0.5f, 7.5f, 1e-5f},
        {"reversed one minus square", kLawReversedOneMinusSquare, 0, 10, 0, 0.5f, 2.5f, 1e-5f},
        {"asymmetric square, low side", kLawAsymSquare, -20, 10, 0, 0.25f, -5, 1e-5f},
        {"asymmetric square, high side", kLawAsymSquare, -20, 10, 0, 0.75f, 2.5f, 1e-5f},
        {"asymmetric linear, low side", kLawAsymLinear, -20, 10, 0, 0.25f, -10, 1e-5f},
        {"asymmetric linear, high side", kLawAsymLinear, -20, 10, 0, 0.75f, 5, 1e-5f},
        {"one over, scaled", kLawOneOver, 1, 10, 0, 0.5f, 1.0f / (1.0f - 0.5f / (1.0f / (1.0f - 0.1f))), 1e-4f},
        {"one over, legacy", kLawOneOverLegacy, 1, 10, 0, 0.5f, 2, 1e-5f},
        {"gentle expansion right", kLawGentleExpansionRight, 0, 1, 0, 0.5f, 1.0f - std::pow(0.5f, 1.6f), 1e-5f},
        {"gentle expansion left", kLawGentleExpansionLeft, 0, 1, 0, 0.5f, std::pow(0.5f, 1.6f), 1e-5f},
        {"multi-slope at -10 dB", kLawMultiSlope, -144, 0, 0, 0.5052f, -10, 1e-3f},
        {"multi-slope at the top", kLawMultiSlope, -144, 0, 0, 1.0f, 0, 1e-5f},
        {"multi-slope at the bottom", kLawMultiSlope, -144, 0, 0, 0.0f, -144, 1e-3f},
        {"linear with 3 steps rounds 0.3 to the middle", kLawLinear, 1, 3, 3, 0.3f, 2, 1e-5f},
        {"binary with 2 steps: 0.5 rounds up", kLawBinary, 0, 1, 2, 0.5f, 1, 0},
        {"binary with 2 steps: 0.49", kLawBinary, 0, 1, 2, 0.49f, 0, 0},
        {"binary with 2 steps: 0.51", kLawBinary, 0, 1, 2, 0.51f, 1, 0},
        {"falling log range: 0 is the first end", kLawLog, 16, 0.5f, 0, 0.0f, 16, 1e-4f},
        {"falling log range: 1 is the second end", kLawLog, 16, 0.5f, 0, 1.0f, 0.5f, 1e-5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto law = Law(c.kind, c.first, c.second, c.steps);
        ASSERT_NE(law, nullptr);
        EXPECT_EQ(law->GetKind(), c.kind);
        EXPECT_NEAR(law->FromNormalised(c.normalised, false), c.units, c.tolerance);
    }
}

TEST(LawStrategy, ContinuousKindsGoBackToTheSameNormalisedValue)
{
    const struct {
        int kind;
        float first, second;
    } laws[] = {
        {kLawSquare, -12, 12},         {kLawLog, 20, 20000},           {kLawLinear, -30, 6},
        {kLawOneMinusSquare, 0, 100},  {kLawOneOver, 1, 20},          {kLawOneOverLegacy, 1, 20},
        {kLawAsymSquare, -24, 12},     {kLawAsymLinear, -24, 12},     {kLawReversedOneMinusSquare, 0, 100},
        {kLawGentleExpansionRight, 0, 50}, {kLawGentleExpansionLeft, 0, 50}, {kLawMultiSlope, -144, 0},
        {kLawLog, 16, 0.5f},
    };
    for (const auto& l : laws) {
        auto law = Law(l.kind, l.first, l.second);
        for (float x = 0.05f; x < 0.96f; x += 0.05f) {
            const float units = law->FromNormalised(x, false);
            EXPECT_NEAR(law->ToNormalised(units, false), x, 2e-4f) << "kind " << l.kind << " at " << x;
        }
    }
}

TEST(LawStrategy, ValuesAreClampedAndRangesReportTheirEnds)
{
    auto gain = Law(kLawLinear, -144, 0);
    EXPECT_EQ(gain->ToNormalised(-200, false), 0.0f);
    EXPECT_EQ(gain->ToNormalised(10, false), 1.0f);
    EXPECT_EQ(gain->FromNormalised(1.5f, false), 0.0f);
    EXPECT_EQ(gain->FromNormalised(-0.5f, false), -144.0f);

    auto falling = Law(kLawLog, 16, 0.5f);
    EXPECT_TRUE(falling->IsInverted());
    EXPECT_EQ(falling->GetLowest(), 0.5f);
    EXPECT_EQ(falling->GetHighest(), 16.0f);
    EXPECT_NEAR(falling->ToNormalised(16, false), 0.0f, 1e-6f);
    falling->SetRange(1, 100);
    EXPECT_FALSE(falling->IsInverted());
    EXPECT_NEAR(falling->FromNormalised(0.5f, false), 10.0f, 1e-3f) << "the log ratio follows the new range";
}

TEST(LawStrategy, MultiSlopeSegmentsMeetTheirTargets)
{
    auto fader = Law(kLawMultiSlope, -144, 0);
    const struct {
        float units, normalised;
    } points[] = {{-10, (0.0104f + 1) * 0.5f}, {-30, (-0.4846f + 1) * 0.5f}, {-40, (-0.6908f + 1) * 0.5f},
                  {-60, (-0.8762f + 1) * 0.5f}, {-100, (-0.96f + 1) * 0.5f}, {0, 1}};
    for (const auto& p : points) {
        EXPECT_NEAR(fader->ToNormalised(p.units, false), p.normalised, 2e-4f) << p.units;
        EXPECT_NEAR(fader->FromNormalised(p.normalised, false), p.units, 0.02f) << p.units;
    }
}

TEST(LawStrategy, TheEdgeMarginHoldsBothEndsForAFewThousandths)
{
    auto law = Law(kLawLog, 20, 20000);
    law->SetEdgeMarginEnabled(true);
    EXPECT_EQ(law->FromNormalised(0.004f, true), 20.0f);
    EXPECT_EQ(law->FromNormalised(0.996f, true), 20000.0f);
    EXPECT_GT(law->FromNormalised(0.004f, false), 20.0f) << "asked without the margin, the curve starts at once";
    EXPECT_GT(law->FromNormalised(0.01f, true), 20.0f);
    // Disabled, expansion and compression leave the value alone.
    law->SetEdgeMarginEnabled(false);
    EXPECT_EQ(law->ExpandNormalised(0.3f), 0.3f);
    EXPECT_EQ(law->CompressNormalised(0.3f), 0.3f);
}

TEST(LawStrategy, UnknownKindsCreateNoLaw)
{
    for (const int kind : {-1, 13, 100})
        EXPECT_EQ(CreateLaw(kind, 0, 1), nullptr) << kind;
    std::unique_ptr<ILawStrategy> law(CreateLaw(kLawLinear, 0, 1));
    int tag = 0;
    EXPECT_EQ(law->GetTypeTag(), 0x21212121u);
    EXPECT_EQ(law->GetPropertyInfo(&tag)->GetSize(), 4);
    EXPECT_EQ(static_cast<unsigned>(tag), 0x21212121u);
}

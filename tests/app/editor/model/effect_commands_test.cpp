#include "EditorModelFixture.h"
#include "editor/EffectCommands.h"

#include <gtest/gtest.h>

namespace {

TEST(EffectRates, RateLimitsByName)
{
    struct Case {
        const char* name;
        std::uint32_t rate;
        bool runs;
    };
    const Case cases[] = {
        {"PitchTime", 44100, true},      {"PitchTime", 32000, false},   {"PitchShift", 22050, true},
        {"PitchShift", 16000, false},    {"TimeComp", 11025, false},    {"My KavlenEQ 2", 32000, false},
        {"DE-CLICKER", 48000, true},     {"DE-NOISER x", 22050, false}, {"Reverb", 8000, true},
        {"PitchTimeX", 8000, true}, // an exact name only
    };
    for (const Case& c : cases)
        EXPECT_EQ(EffectRunsAtRate(c.name, c.rate), c.runs) << c.name << " at " << c.rate;
}

class ScratchNoiseTest : public EditorModelFixture {};

TEST_F(ScratchNoiseTest, ConditionsAndSplice)
{
    Open(model, 1, 300);
    model.SetSelection(100, 200, SELECT_LEFT);
    messages.clear();
    EXPECT_FALSE(CanRemoveScratchNoise(model));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("both channels"), std::string::npos);
    model.SetSelection(100, 200, SELECT_BOTH);
    EXPECT_TRUE(CanRemoveScratchNoise(model));

    EXPECT_EQ(ApplyScratchNoiseResult(model, dir.file("none.wav")), 0);
    EXPECT_EQ(model.Undo().GetUndoCount(), 1);
    const std::string filtered = MakeSource(2, 100);
    ASSERT_EQ(ApplyScratchNoiseResult(model, filtered), 1);
    EXPECT_EQ(TopText(model), "Remove Scratch Noise");
    const Channels out = Render(model.Document());
    const Channels expected = SourceSamples(2, 100);
    EXPECT_EQ(std::vector<std::int32_t>(out[1].begin() + 100, out[1].begin() + 200), expected[1]);
    EXPECT_EQ(model.GetLength(), 300);
}

} // namespace

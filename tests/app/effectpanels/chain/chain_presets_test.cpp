// Restoration presets saved from the host's chain 0 and loaded back into it.
#include "HostFixture.h"

#include "effectpanels/ChainEffects.h"
#include "effectpanels/ChainPresets.h"
#include "effectpanels/PresetFile.h"

#include <array>

namespace {

class ChainPresetTest : public HostTest {
protected:
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }
    std::vector<std::uint8_t> Read(const std::string& name)
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_TRUE(ReadPresetBytes(Path(name), &bytes));
        return bytes;
    }
};

TEST_F(ChainPresetTest, SavesOnlyTheChosenEffectsStateAndLoadsItBackAsItWas)
{
    ASSERT_EQ(SelectRestorationEffect(1, 3), 1);
    ASSERT_TRUE(host->GetSlot(kFirstChainSlot + 1).Loaded());
    const std::array<int, 4> choices{0, 3, 0, 0};
    ASSERT_EQ(SaveChainPreset(Path("a.nrs"), choices), ChainPresetResult::Ok);
    const std::vector<std::uint8_t> saved = Read("a.nrs");
    RestorationPreset preset;
    PresetReadProgress progress;
    ASSERT_EQ(DecodeRestorationPreset(saved.data(), saved.size(), &preset, &progress), PresetReadResult::Ok);
    EXPECT_EQ(preset.effects, (std::array<std::uint8_t, 4>{0, 3, 0, 0}));
    EXPECT_TRUE(preset.states[0].empty());
    EXPECT_FALSE(preset.states[1].empty());
    EXPECT_TRUE(preset.states[2].empty() && preset.states[3].empty());

    // Into an emptied chain: the choice comes back and so does the state.
    ASSERT_EQ(SelectRestorationEffect(1, 0), 1);
    EXPECT_FALSE(host->GetSlot(kFirstChainSlot + 1).Loaded());
    std::vector<std::pair<int, int>> chosen;
    ASSERT_EQ(LoadChainPreset(Path("a.nrs"),
                              [&](int position, int effect) {
                                  chosen.emplace_back(position, effect);
                                  SelectRestorationEffect(position, effect);
                              }),
              ChainPresetResult::Ok);
    EXPECT_EQ(chosen, (std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {2, 0}, {3, 0}}));
    ASSERT_TRUE(host->GetSlot(kFirstChainSlot + 1).Loaded());
    ASSERT_EQ(SaveChainPreset(Path("b.nrs"), choices), ChainPresetResult::Ok);
    EXPECT_EQ(Read("b.nrs"), saved) << "saved, loaded and saved again";
}

// Every parameter of every slot moved off its default, saved, the chain
// emptied, loaded: each slot reads back what it was set to (a state cut to
// one byte would bring back the defaults).
TEST_F(ChainPresetTest, EveryParameterOfEverySlotComesBackThroughTheFile)
{
    const std::array<int, 4> choices{3, 2, 1, 3};
    std::array<std::vector<float>, 4> set;
    for (int position = 0; position < 4; ++position) {
        ASSERT_EQ(SelectRestorationEffect(position, choices[static_cast<std::size_t>(position)]), 1);
        PluginInstance* effect = host->GetSlot(kFirstChainSlot + position).instance.get();
        ASSERT_NE(effect, nullptr);
        ASSERT_GT(effect->ParameterCount(), 0);
        for (int p = 0; p < effect->ParameterCount(); ++p) {
            float value = 0.0f;
            ASSERT_TRUE(effect->GetParameter(p, &value));
            // To the far end from the default: every law, stepped or not, keeps its ends.
            const float moved = value < 0.5f ? 1.0f : 0.0f;
            ASSERT_TRUE(effect->SetParameter(p, moved));
            ASSERT_TRUE(effect->GetParameter(p, &value));
            set[static_cast<std::size_t>(position)].push_back(value);
        }
    }
    ASSERT_EQ(SaveChainPreset(Path("all.nrs"), choices), ChainPresetResult::Ok);
    const std::vector<std::uint8_t> saved = Read("all.nrs");
    RestorationPreset preset;
    PresetReadProgress progress;
    ASSERT_EQ(DecodeRestorationPreset(saved.data(), saved.size(), &preset, &progress), PresetReadResult::Ok);
    for (int position = 0; position < 4; ++position)
        EXPECT_EQ(preset.states[static_cast<std::size_t>(position)].size(),
                  static_cast<std::size_t>(GetChainSlotStateSize(position)))
            << "the whole state of slot " << position;

    for (int position = 0; position < 4; ++position)
        ASSERT_EQ(SelectRestorationEffect(position, 0), 1);
    ASSERT_EQ(LoadChainPreset(Path("all.nrs"), [](int position, int effect) { SelectRestorationEffect(position, effect); }),
              ChainPresetResult::Ok);
    for (int position = 0; position < 4; ++position) {
        PluginInstance* effect = host->GetSlot(kFirstChainSlot + position).instance.get();
        ASSERT_NE(effect, nullptr);
        const std::vector<float>& expected = set[static_cast<std::size_t>(position)];
        ASSERT_EQ(effect->ParameterCount(), static_cast<int>(expected.size()));
        for (int p = 0; p < effect->ParameterCount(); ++p) {
            float value = -1.0f;
            ASSERT_TRUE(effect->GetParameter(p, &value));
            EXPECT_NEAR(value, expected[static_cast<std::size_t>(p)], 1e-5f) << "slot " << position << " parameter " << p;
        }
    }
}

TEST_F(ChainPresetTest, ADamagedKindTagChangesNoSlotAndNoChoiceLeavesTheSlotAsItWas)
{
    ASSERT_EQ(SelectRestorationEffect(2, 2), 1);
    RestorationPreset preset;
    preset.effects = {kNoSelection, 1, kNoSelection, 0};
    ASSERT_TRUE(ReplacePresetFile(Path("c.nrs"), EncodeRestorationPreset(preset)));
    std::vector<std::uint8_t> bytes = Read("c.nrs");
    bytes[22] = '?';
    ASSERT_TRUE(ReplacePresetFile(Path("bad.nrs"), bytes));
    int calls = 0;
    EXPECT_EQ(LoadChainPreset(Path("bad.nrs"), [&](int, int) { ++calls; }), ChainPresetResult::Incompatible);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(LoadChainPreset(Path("missing.nrs"), [&](int, int) { ++calls; }), ChainPresetResult::CannotOpen);

    ASSERT_EQ(LoadChainPreset(Path("c.nrs"), [](int position, int effect) { SelectRestorationEffect(position, effect); }),
              ChainPresetResult::Ok);
    EXPECT_TRUE(host->GetSlot(kFirstChainSlot + 0 + 1).Loaded());
    EXPECT_EQ(host->GetSlot(kFirstChainSlot + 1).GetName(), "DE-BUZZER");
    EXPECT_EQ(host->GetSlot(kFirstChainSlot + 2).GetName(), "DE-CLICKER") << "no choice keeps what the slot held";
}

} // namespace

// The reverb's factory presets: the banks and their blocks byte for byte,
// menu ids, navigation, applying a preset to the current program and the
// deferred push that follows.
#include "eqreverb/ReverbDefs.h"
#include "eqreverb/ReverbFactoryPresets.h"
#include "eqreverb/ReverbProcessor.h"

#include "builtin/gui/GuiPreferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace reverb_presets;

namespace {

uint32_t Big32(const std::vector<uint8_t>& b, int at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

struct JuceScope {
    juce::ScopedJuceInitialiser_GUI gui;
};

const ReverbFactoryPreset* Find(Reverb_AudioProcessor& p, const std::string& bank, const std::string& name)
{
    PresetManager& m = p.GetPresetManager();
    for (int b = 0; b < m.GetNumBanks(); ++b)
        if (m.GetBank(b).GetName() == bank)
            for (int i = 0; i < m.GetBank(b).GetNumPresets(); ++i)
                if (m.GetBank(b).GetPreset(i).name == name)
                    return &m.GetBank(b).GetPreset(i);
    return nullptr;
}

void RunBlock(Reverb_AudioProcessor& p, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    p.processBlock(buffer, midi);
}

} // namespace

TEST(ReverbPresets, BanksAndBlocksByteForByte)
{
    const std::pair<const char*, int> banks[] = {{"Ambience", 15}, {"Chambers", 3},  {"Churches", 7}, {"Dry Spaces", 7},
                                                 {"Effects", 21},  {"Emulations", 29}, {"Halls", 8},   {"Post", 32},
                                                 {"Rooms", 19},    {"Vocal", 7}};
    const auto& built = FactoryBanks();
    ASSERT_EQ(built.size(), 10u);
    int total = 0;
    std::set<int32_t> ids;
    for (size_t b = 0; b < built.size(); ++b) {
        EXPECT_EQ(built[b].name, banks[b].first);
        EXPECT_EQ(static_cast<int>(built[b].presets.size()), banks[b].second) << banks[b].first;
        ids.insert(MenuItemId(built[b].name));
        for (const FactoryPreset& p : built[b].presets) {
            ++total;
            ASSERT_EQ(p.block.size(), 484u);
            EXPECT_EQ(Big32(p.block, 0), 0x4269u);
            EXPECT_EQ(Big32(p.block, 4), 1u);
            for (int i = 8; i < 264; ++i)
                ASSERT_EQ(p.block[i], 0) << p.name;
            const std::vector<float> values = BlockValues(p.block);
            for (float v : values) {
                EXPECT_GE(v, 0.0f) << p.name;
                EXPECT_LE(v, 1.0f) << p.name;
            }
            EXPECT_EQ(values[24], 1.0f) << p.name;
            EXPECT_NE(MenuItemId(p.name), 0) << p.name;
            ids.insert(MenuItemId(p.name));
        }
    }
    EXPECT_EQ(total, 148);
    // Unique names but "Office", in two banks.
    EXPECT_EQ(ids.size(), 148u - 1u + 10u);

    const struct {
        const char* bank;
        const char* name;
        const char* stored;
    } renamed[] = {{"Post", "Intercom in Factory", "Intercom in factory"},
                   {"Post", "Portable CD Player", "Portable CD player"},
                   {"Effects", "Start Zero", "Start zero"},
                   {"Halls", "Hall", "Hall"}};
    for (const auto& r : renamed)
        for (const FactoryBank& bank : built)
            if (bank.name == r.bank)
                for (const FactoryPreset& p : bank.presets)
                    if (p.name == r.name)
                        EXPECT_EQ(BlockName(p.block), r.stored);
}

TEST(ReverbPresets, TellingRowsHoldTheirStoredValues)
{
    // rows 1, 11, 12, 13, 22, 3, 5, 23, 25
    const struct {
        const char* name;
        float v[9];
    } cases[] = {
        {"Drum Ambience 1", {0.714286f, 0.444444f, 0.235294f, 0.264706f, 0.292929f, 0.666667f, 0.107843f, 0.294118f, 1}},
        {"Back Voc Double", {0.809524f, 0.737374f, 0.343434f, 0.767677f, 0.303030f, 0.0f, 0.245098f, 0.333333f, 0}},
        {"Cathedral", {0.607843f, 0.646465f, 0.862745f, 1.0f, 0.282828f, 1.0f, 1.0f, 1.0f, 1}},
        {"EMT 140 2.4 sec", {0.714286f, 0.171717f, 0.686869f, 0.707071f, 0.323232f, 0.333333f, 0.101010f, 0.252525f, 0}},
        {"Slap Echo", {0.480392f, 0.717172f, 0.343434f, 1.0f, 0.474747f, 0.666667f, 1.0f, 1.0f, 1}},
    };
    const int rows[9] = {1, 11, 12, 13, 22, 3, 5, 23, 25};
    int found = 0;
    for (const FactoryBank& bank : FactoryBanks())
        for (const FactoryPreset& p : bank.presets)
            for (const auto& c : cases)
                if (p.name == c.name) {
                    ++found;
                    const std::vector<float> v = BlockValues(p.block);
                    for (int i = 0; i < 9; ++i)
                        EXPECT_EQ(v[rows[i]], c.v[i]) << c.name << " row " << rows[i];
                    EXPECT_EQ(v[0], 1.0f);
                    EXPECT_EQ(v[31], 0.0f);
                    EXPECT_EQ(v[48], 0.0f);
                    EXPECT_EQ(v[30], std::string(c.name) == "EMT 140 2.4 sec" ? 1.0f : 0.0f) << c.name;
                }
    EXPECT_EQ(found, 5);
}

TEST(ReverbPresets, MenuIdsHashTheText)
{
    EXPECT_EQ(MenuItemId("abc"), 96354);
    EXPECT_EQ(MenuItemId(""), 0);
    // Code points, not bytes: U+00E9 counts once.
    EXPECT_EQ(MenuItemId("\xC3\xA9"), 0xE9);
    // Wraps modulo 2^32 and reads as signed.
    uint32_t h = 0;
    for (char c : std::string("Large Concert Rm Dead"))
        h = 31u * h + static_cast<unsigned char>(c);
    EXPECT_EQ(MenuItemId("Large Concert Rm Dead"), static_cast<int32_t>(h));
}

TEST(ReverbPresets, ANewReverbStartsWithDrumAmbience1)
{
    JuceScope juce;
    Reverb_AudioProcessor p;
    EXPECT_EQ(p.GetPresetManager().GetCurrentBank().GetName(), "Ambience");
    EXPECT_EQ(p.getProgramName(0), "Drum Ambience 1");
    EXPECT_FLOAT_EQ(p.CurrentNormalised(kReverbWidth), 0.714286f);
    EXPECT_FLOAT_EQ(p.CurrentNormalised(kReverbDecay), 0.235294f);
    EXPECT_NEAR(p.CurrentValueInUnits(kReverbDecay), 0.502f, 0.001f);
    EXPECT_EQ(p.CurrentValueInUnits(3), 2.0f) << "the room type snapped to its step";
    EXPECT_EQ(p.CurrentValueInUnits(kReverbMasterEnable), 1.0f);
    EXPECT_EQ(p.CurrentValueInUnits(kReverbPreDelay), 0.0f);
    EXPECT_EQ(p.CurrentValueInUnits(kReverbOutputTrim), 0.0f);
    EXPECT_TRUE(p.PushPending());
    EXPECT_FLOAT_EQ(p.getParameterDefaultValue(kReverbWidth), 0.714286f) << "the reference program follows";
}

TEST(ReverbPresets, MenuChoicesAndNavigation)
{
    JuceScope juce;
    Reverb_AudioProcessor p;
    PresetManager& m = p.GetPresetManager();
    m.SelectBank(4); // Effects
    ASSERT_EQ(m.GetCurrentBank().GetName(), "Effects");
    m.HandleMenuResult(MenuItemId("Office"));
    EXPECT_EQ(m.GetCurrentBank().GetName(), "Post");
    EXPECT_EQ(m.GetCurrentBank().GetCurrentPreset().name, "Office");
    const std::vector<float> post = BlockValues(Find(p, "Post", "Office")->block);
    EXPECT_FLOAT_EQ(p.CurrentNormalised(kReverbDecay), post[kReverbDecay]);

    // Choosing what is current applies nothing: the user's change stays.
    m.HandleMenuResult(MenuItemId("Atelier"));
    p.setParameter(kReverbDecay, 0.9f);
    m.HandleMenuResult(MenuItemId("Atelier"));
    m.HandleMenuResult(MenuItemId("Post"));
    m.HandleMenuResult(0);
    EXPECT_FLOAT_EQ(p.CurrentNormalised(kReverbDecay), 0.9f);

    // Wrapping in a bank keeps the bank; before the first bank comes the last.
    const int count = m.GetCurrentBank().GetNumPresets();
    m.GetCurrentBank().SelectPreset(count - 1);
    EXPECT_EQ(m.GetCurrentBank().NextPreset().name, "70s Philips Box");
    EXPECT_EQ(m.GetCurrentBank().GetName(), "Post");
    m.SelectBank(0);
    EXPECT_EQ(m.PreviousBank().GetName(), "Vocal");

    // Master Enable, Pre-Delay and Output Trim are not in the blocks.
    p.setParameter(kReverbPreDelay, 0.5f);
    p.setParameter(kReverbOutputTrim, 0.25f);
    p.setParameter(kReverbMasterEnable, 0.0f);
    p.setParameter(24, 0.0f);
    m.HandleMenuResult(MenuItemId("Portable CD Player"));
    EXPECT_EQ(p.getProgramName(p.getCurrentProgram()), "Portable CD player");
    EXPECT_EQ(p.CurrentNormalised(kReverbPreDelay), 0.5f);
    EXPECT_EQ(p.CurrentNormalised(kReverbOutputTrim), 0.25f);
    EXPECT_EQ(p.CurrentNormalised(kReverbMasterEnable), 0.0f);
    EXPECT_EQ(p.CurrentNormalised(24), 1.0f);
}

TEST(ReverbPresets, TheNextBlockPushesAndClearsTheTail)
{
    JuceScope juce;
    Reverb_AudioProcessor p;
    p.setPlayConfigDetails(2, 2, 48000.0, 256);
    p.prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> buffer(2, 256);
    buffer.clear();
    buffer.setSample(0, 0, 1.0f);
    buffer.setSample(1, 0, 1.0f);
    RunBlock(p, buffer);
    EXPECT_FALSE(p.PushPending());
    buffer.clear();
    RunBlock(p, buffer);
    EXPECT_GT(buffer.getMagnitude(0, 256), 1e-4f) << "the tail rings on";

    p.GetPresetManager().HandleMenuResult(MenuItemId("Cathedral"));
    EXPECT_TRUE(p.PushPending());
    buffer.clear();
    RunBlock(p, buffer);
    EXPECT_FALSE(p.PushPending());
    EXPECT_LT(buffer.getMagnitude(0, 256), 1e-10f) << "the reset cleared the tail (but for denormal offsets)";
}

TEST(ReverbPresets, TheWetDryLockKeepsWetDryAcrossPresets)
{
    JuceScope juce;
    juce::PropertiesFile& preferences = GetSharedGuiPreferences();
    preferences.setValue("IsReverbWetDryLocked", true);
    {
        // Construction ignores the lock: the first preset sets Wet/Dry.
        Reverb_AudioProcessor p;
        EXPECT_FLOAT_EQ(p.CurrentNormalised(kReverbWetDry), 0.292929f);
        p.setParameter(kReverbWetDry, 0.8f);
        p.GetPresetManager().HandleMenuResult(MenuItemId("Cathedral"));
        EXPECT_EQ(p.getProgramName(p.getCurrentProgram()), "Cathedral");
        EXPECT_FLOAT_EQ(p.CurrentNormalised(kReverbDecay), 0.862745f);
        EXPECT_FLOAT_EQ(p.CurrentNormalised(kReverbWetDry), 0.8f);
    }
    preferences.setValue("IsReverbWetDryLocked", false);
    Reverb_AudioProcessor q;
    q.setParameter(kReverbWetDry, 0.8f);
    q.GetPresetManager().HandleMenuResult(MenuItemId("Cathedral"));
    EXPECT_FLOAT_EQ(q.CurrentNormalised(kReverbWetDry), 0.282828f);
}

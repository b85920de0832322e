// The three restoration effects as the plug-in host creates them: identity,
// parameter tables at their defaults, audio through the signal path, and
// what each effect counts as switched off.
#include "BuiltinRecord.h"

#include "restoration/RestorationEntries.h"

#include <algorithm>
#include <cmath>

using namespace builtin_test;

namespace {

struct EffectCase {
    const char* title;
    AEffect* (*entry)(audioMasterCallback);
    int32_t uniqueId;
    VstPlugCategory category;
    const char* name;
    int32_t parameters;
    std::vector<ParameterFace> faces;
    // At 48 kHz; 0 for an effect that passes audio unchanged.
    int32_t latency = 0;
    // Silent for the latency on steady input: a de-buzzer's comb takes a
    // steady level for a hum to remove, so only the delay is checked there.
    bool silentForLatency = false;
};

void PrintTo(const EffectCase& c, std::ostream* out)
{
    *out << c.title;
}

// Trims and gains show a sign and two decimals, fewer for whole numbers;
// every text ends with the separator the units would follow.
const std::vector<EffectCase> kCases = {
    {"de-noiser",
     DeNoiser_VSTEntry,
     vst2::FourCC('K', 'v', 'D', 'N'),
     kPlugCategRestoration,
     "Kavlen DeNoiser",
     7,
     {{0, "Input Trim", "dB", "0.0 "},
      {1, "Output Trim", "dB", "0.0 "},
      {2, "Effect In", "", "IN"},
      {3, "Sensitivity", "dB", "0.0 "},
      {4, "Attenuation", "dB", "-6.0  "},
      {5, "HF Limit", "KHz", "22.0 "},
      {6, "Mode", "", "Track"}},
     12288,
     true},
    {"de-clicker",
     DeClicker_VSTEntry,
     vst2::FourCC('K', 'v', 'D', 'C'),
     kPlugCategRestoration,
     "Kavlen DeClicker",
     8,
     {{0, "Input Trim", "dB", "0.0 "},
      {1, "Output Trim", "dB", "0.0 "},
      {2, "Pop Enable", "", "Enable"},
      {3, "Pop Sensitivity", "%", "20.0 "},
      {4, "Click Enable", "", "Enable"},
      {5, "Click Sensitivi", "%", "30.0 "},
      {6, "Crackle Enable", "", "Enable"},
      {7, "Crackle Sensiti", "%", "30.0 "}},
     2 * 160 + 1024 + 2 * 480 + 1024},
    {"de-buzzer",
     DeBuzzer_VSTEntry,
     vst2::FourCC('K', 'v', 'D', 'B'),
     kPlugCategRestoration,
     "Kavlen DeBuzzer",
     10,
     {{0, "Input Trim", "dB", "0.0 "},
      {1, "Output Trim", "dB", "0.0 "},
      {2, "Effect In", "", "Enabled"},
      {3, "Frequency", "Hz", "50.0  "},
      {4, "Fine Adjust", "", "Disabled"},
      {5, "Tone On/Off", "", "Disabled"},
      {6, "Attenuation", "dB", "-72.0 "},
      {7, "Sensitivity", "%", "90.0 "},
      {8, "Mode", "", "Track"},
      {9, "Tone Level", "dB", "-18.0 "}},
     7 * 1024 + 1},
};

class RestorationEntry : public ::testing::TestWithParam<EffectCase> {};

// An effect with latency tells the host, and gives silence (FFT rounding
// aside) until its first delayed sample; the de-noiser's linear-phase
// filter reaches half a frame (512 samples) ahead of it.
void ExpectSilenceForTheLatency(AEffect* effect, int32_t latency)
{
    constexpr int kBlock = 256;
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effect, effSetBlockSize, 0, kBlock);
    Dispatch(effect, effMainsChanged, 0, 1);
    EXPECT_EQ(effect->initialDelay, latency);
    std::vector<float> inL(kBlock, 0.5f), inR(kBlock, -0.5f), outL(kBlock, 9.0f), outR(kBlock, 9.0f);
    float* inputs[] = {inL.data(), inR.data()};
    float* outputs[] = {outL.data(), outR.data()};
    for (int done = 0; done + kBlock <= latency - 512; done += kBlock) {
        effect->processReplacing(effect, inputs, outputs, kBlock);
        for (int i = 0; i < kBlock; ++i) {
            ASSERT_LT(std::fabs(outL[static_cast<std::size_t>(i)]), 1e-12f) << done + i;
            ASSERT_LT(std::fabs(outR[static_cast<std::size_t>(i)]), 1e-12f) << done + i;
        }
    }
    for (int i = 0; i < 4; ++i)
        effect->processReplacing(effect, inputs, outputs, kBlock);
    EXPECT_GT(std::fabs(outL.back()), 0.1f);
    Dispatch(effect, effMainsChanged, 0, 0);
}

// The engines delay the audio; the host learns by how much at resume.
void ExpectLatencyAtResume(AEffect* effect, int32_t latency)
{
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effect, effSetBlockSize, 0, 256);
    Dispatch(effect, effMainsChanged, 0, 1);
    EXPECT_EQ(effect->initialDelay, latency);
    Dispatch(effect, effMainsChanged, 0, 0);
}

} // namespace

TEST_P(RestorationEntry, CreatesTheEffectWithItsIdentityAndTable)
{
    const EffectCase& c = GetParam();
    AEffect* effect = c.entry(Host);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->uniqueID, c.uniqueId);
    EXPECT_EQ(effect->version, 360);
    EXPECT_EQ(effect->numParams, c.parameters);
    EXPECT_EQ(effect->numPrograms, 16);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_NE(effect->flags & effFlagsProgramChunks, 0);
    EXPECT_EQ(Dispatch(effect, effGetPlugCategory), c.category);
    EXPECT_EQ(Text(effect, effGetEffectName), c.name);
    EXPECT_EQ(Text(effect, effGetProductString), c.name);
    EXPECT_EQ(Text(effect, effGetVendorString), "Kavlen");
    EXPECT_EQ(Dispatch(effect, effGetVendorVersion), 360);
    EXPECT_EQ(ProcessorOf(effect).GetVersionText(), "2.10.0");
    ExpectParameters(effect, c.faces);
    for (int i = 0; i < c.parameters; ++i)
        EXPECT_EQ(Dispatch(effect, effCanBeAutomated, i), 1) << i;
    if (c.latency == 0)
        ExpectAudioUnchanged(effect);
    else if (c.silentForLatency)
        ExpectSilenceForTheLatency(effect, c.latency);
    else
        ExpectLatencyAtResume(effect, c.latency);
    EXPECT_EQ(Dispatch(effect, effClose), 1);
}

// The program state leaves as XML in units and comes back to the same
// values as the host shows them (stepped rows come back on their steps).
TEST_P(RestorationEntry, XmlProgramStateRoundTrips)
{
    const EffectCase& c = GetParam();
    AEffect* effect = c.entry(Host);
    ASSERT_NE(effect, nullptr);
    std::vector<float> set;
    std::vector<std::string> shown;
    float value = 0.2f;
    for (const ParameterFace& face : c.faces) {
        effect->setParameter(effect, face.index, value);
        set.push_back(effect->getParameter(effect, face.index));
        shown.push_back(Text(effect, effGetParamDisplay, face.index));
        value = value > 0.8f ? 0.1f : value + 0.17f;
    }
    void* chunk = nullptr;
    const intptr_t size = Dispatch(effect, effGetChunk, 1, 0, &chunk);
    ASSERT_GT(size, 0);
    const std::string xml(static_cast<const char*>(chunk), static_cast<std::size_t>(size));
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    std::string root = c.name;
    root.erase(std::remove(root.begin(), root.end(), ' '), root.end());
    EXPECT_NE(xml.find("<" + root), std::string::npos) << "the root is the effect's name without blanks";
    const std::vector<char> saved(xml.begin(), xml.end());
    for (std::size_t i = 0; i < set.size(); ++i)
        effect->setParameter(effect, c.faces[i].index, set[i] > 0.5f ? 0.0f : 1.0f);
    Dispatch(effect, effSetChunk, 1, static_cast<intptr_t>(saved.size()), const_cast<char*>(saved.data()));
    for (std::size_t i = 0; i < set.size(); ++i)
        EXPECT_EQ(Text(effect, effGetParamDisplay, c.faces[i].index), shown[i]) << c.title << " " << i;
    Dispatch(effect, effClose);
}

TEST_P(RestorationEntry, PreparedItSoundsAsTheValuesItShows)
{
    ExpectPreparedDefaultsAreTheShownOnes(GetParam().entry, 0.0f);
}

TEST_P(RestorationEntry, AHostWithoutAVersionGetsNoEffect)
{
    EXPECT_EQ(GetParam().entry(SilentHost), nullptr);
    EXPECT_EQ(builtin::LiveAdapterCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, RestorationEntry, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EffectCase>& info) {
                             std::string name = info.param.title;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

TEST(RestorationEffects, TheDeClickerIsOffOnlyWithAllThreeStagesDisabled)
{
    AEffect* effect = DeClicker_VSTEntry(Host);
    ASSERT_NE(effect, nullptr);
    GruelAudioProcessor& processor = ProcessorOf(effect);
    EXPECT_FALSE(processor.IsEffectOff());
    effect->setParameter(effect, 2, 0.0f);
    effect->setParameter(effect, 4, 0.0f);
    EXPECT_FALSE(processor.IsEffectOff()) << "crackle still on";
    effect->setParameter(effect, 6, 0.0f);
    EXPECT_TRUE(processor.IsEffectOff());
    EXPECT_EQ(Text(effect, effGetParamDisplay, 6), "Disable");
    // The output trim stops at 0 dB.
    effect->setParameter(effect, 1, 1.0f);
    EXPECT_EQ(Text(effect, effGetParamDisplay, 1), "0.0 ");
    Dispatch(effect, effClose);
}

TEST(RestorationEffects, TheDeNoiserAndDeBuzzerAreOffWithEffectInOut)
{
    for (AEffect* (*entry)(audioMasterCallback) : {DeNoiser_VSTEntry, DeBuzzer_VSTEntry}) {
        AEffect* effect = entry(Host);
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(ProcessorOf(effect).IsEffectOff());
        effect->setParameter(effect, 2, 0.5f);
        EXPECT_TRUE(ProcessorOf(effect).IsEffectOff()) << "0.5 counts as out";
        effect->setParameter(effect, 2, 0.51f);
        EXPECT_FALSE(ProcessorOf(effect).IsEffectOff());
        Dispatch(effect, effClose);
    }
}

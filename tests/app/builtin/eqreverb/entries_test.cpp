// The equaliser, limiter and reverb as the plug-in host creates them:
// identity, parameter tables at their defaults, audio through the signal
// path, and what each processor adds to the framework's.
#include "BuiltinRecord.h"

#include "eqreverb/EQReverbEntries.h"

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
    int automatable;
    std::vector<ParameterFace> faces;
    // What the resumed effect does to a stereo ramp at its defaults.
    void (*expectAudio)(AEffect*);
    // How far two instances' outputs may lie apart by their own noise.
    float noise = 0.0f;
};

void PrintTo(const EffectCase& c, std::ostream* out)
{
    *out << c.title;
}

// Three blocks of a stereo ramp at 48 kHz through the resumed effect; the
// outputs of the last block, when everything has settled.
struct RampRun {
    std::vector<float> inL, inR, outL, outR;
};

RampRun RunRamp(AEffect* effect)
{
    constexpr int kBlock = 256;
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effect, effSetBlockSize, 0, kBlock);
    Dispatch(effect, effMainsChanged, 0, 1);
    RampRun run{std::vector<float>(3 * kBlock), std::vector<float>(3 * kBlock), {}, {}};
    for (int i = 0; i < 3 * kBlock; ++i) {
        run.inL[static_cast<std::size_t>(i)] = 0.001f * static_cast<float>(i % kBlock) - 0.4f;
        run.inR[static_cast<std::size_t>(i)] = -0.0007f * static_cast<float>(i % kBlock) + 0.25f;
    }
    for (int block = 0; block < 3; ++block) {
        std::vector<float> outL(kBlock, 9.0f), outR(kBlock, 9.0f);
        float* inputs[] = {run.inL.data() + block * kBlock, run.inR.data() + block * kBlock};
        float* outputs[] = {outL.data(), outR.data()};
        effect->processReplacing(effect, inputs, outputs, kBlock);
        run.outL.insert(run.outL.end(), outL.begin(), outL.end());
        run.outR.insert(run.outR.end(), outR.begin(), outR.end());
    }
    Dispatch(effect, effMainsChanged, 0, 0);
    return run;
}

// Every band and cut is out and the gains are 0 dB: the EQ passes its input,
// but for the denormal offset it adds.
void ExpectEqualiserFlat(AEffect* effect)
{
    const RampRun run = RunRamp(effect);
    for (std::size_t i = 0; i < run.inL.size(); ++i) {
        ASSERT_NEAR(run.outL[i], run.inL[i], 1e-7) << i;
        ASSERT_NEAR(run.outR[i], run.inR[i], 1e-7) << i;
    }
}

// Below the threshold the limiter delays by its look-ahead and applies its
// output trims (Warmth's stage and the default -0.054 dB), less the slow DC remover.
void ExpectLimiterDelays(AEffect* effect)
{
    EXPECT_EQ(effect->initialDelay, 20);
    const RampRun run = RunRamp(effect);
    const double gain = 0.994276547 * std::pow(10.0, -0.05445 / 20.0);
    for (std::size_t i = 512; i < run.inL.size(); ++i) {
        ASSERT_NEAR(run.outL[i], run.inL[i - 20] * gain, 3e-3) << i;
        ASSERT_NEAR(run.outR[i], run.inR[i - 20] * gain, 3e-3) << i;
    }
}

// A new reverb starts with "Drum Ambience 1": its mix of dry ramp and room
// differs from the input, and stays finite and in range.
void ExpectReverbMixes(AEffect* effect)
{
    const RampRun run = RunRamp(effect);
    double difference = 0.0;
    for (std::size_t i = 0; i < run.inL.size(); ++i) {
        ASSERT_TRUE(std::isfinite(run.outL[i]) && std::isfinite(run.outR[i])) << i;
        ASSERT_LT(std::fabs(run.outL[i]), 2.0f) << i;
        difference = std::max(difference, static_cast<double>(std::fabs(run.outL[i] - run.inL[i])));
    }
    EXPECT_GT(difference, 0.01);
}

// Unnamed rows show no text but keep their unit as label; frequencies of
// 1000 Hz and more print in kilohertz.
const std::vector<EffectCase> kCases = {
    {"EQ",
     EQ_VSTEntry,
     vst2::FourCC('N', 'T', 'E', 'Q'),
     kPlugCategEffect,
     "Kavlen EQ",
     67,
     51,
     {{0, "EQ A / B", "", "A"},
      {1, "A LP In", "", "OUT"},
      {2, "A LP Slope", "", "6"},
      {3, "A LP Freq", "Hz", "89.44 "},
      {6, "A HP Freq", "kHz", "4.472 "},
      {7, "A EQ Type", "", "TYPE-1"},
      {8, "A Input Gain", "dB", "0.0 "},
      {9, "A Output Gain", "dB", "0.0 "},
      {13, "A LF Q", "", "2.83 "},
      {14, "A LF Overshoot", "%", "20.0 "},
      {15, "A LF Gain", "dB", "0.0 "},
      {16, "", "", ""},
      {21, "A MF Freq", "Hz", "774.6 "},
      {27, "", "", ""},
      {30, "A HF Freq", "kHz", "6.325 "},
      {33, "A HF Gain", "dB", "0.0 "},
      {34, "B LP In", "", "OUT"},
      {36, "B LP Freq", "Hz", "89.44 "},
      {40, "B EQ Type", "", "TYPE-1"},
      {49, "", "", ""},
      {65, "B HF Overshoot", "%", "20.0 "},
      {66, "B HF Gain", "dB", "0.0 "}},
     ExpectEqualiserFlat},
    {"Limiter",
     Limiter_VSTEntry,
     vst2::FourCC('O', 'L', 'N', 'T'),
     kPlugCategMastering,
     "Kavlen Limiter",
     10,
     10,
     {{0, "Input Gain", "dB", "0.0 "},
      {1, "Attack", "ms", "0.005 "},
      {2, "Hold", "s", "0.05 "},
      {3, "Release", "ms", "50.0 "},
      {4, "Threshold", "dB", "0.0 "},
      {5, "Warmth", "%", "0 "},
      {6, "Output Gain", "dB", "-0.05 "},
      {7, "Meter Mode", "", "Peak"},
      {8, "Dither Bits", "", "24 bit"},
      {9, "Effect In", "", "In"}},
     ExpectLimiterDelays,
     // Each instance starts its 24-bit dither elsewhere: a step or two of 2^-23.
     0x1p-21f},
    {"Reverb",
     Reverb_VSTEntry,
     vst2::FourCC('r', 'r', 'r', 'r'),
     kPlugCategRoomFx,
     "Kavlen Reverb",
     52,
     8,
     {{0, "", "dB", ""},
      {1, "Width", "%", "71.4 "},
      {5, "", "m", ""},
      {10, "", "", ""},
      {11, "Damp", "", "4.44 "},
      {12, "Decay", "s", "0.502 "},
      {13, "Size", "", "0.38 "},
      {22, "Wet/Dry", "", "0.29 "},
      {23, "", "X", ""},
      {49, "Master Enable", "", "In"},
      {50, "Pre-Delay", "ms", "0 "},
      {51, "Output Trim", "dB", "0.0 "}},
     ExpectReverbMixes},
};

class EQReverbEntry : public ::testing::TestWithParam<EffectCase> {};

} // namespace

TEST_P(EQReverbEntry, CreatesTheEffectWithItsIdentityAndTable)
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
    int automatable = 0;
    for (int i = 0; i < c.parameters; ++i)
        automatable += static_cast<int>(Dispatch(effect, effCanBeAutomated, i));
    EXPECT_EQ(automatable, c.automatable);
    EXPECT_FALSE(ProcessorOf(effect).IsEffectOff());
    c.expectAudio(effect);
    EXPECT_EQ(Dispatch(effect, effClose), 1);
}

// Straight after creation and preparation the effect sounds as its shown
// values say: the reverb's first program ("Drum Ambience 1") as much as the
// table defaults of the EQ and the limiter.
TEST_P(EQReverbEntry, PreparedItSoundsAsTheValuesItShows)
{
    ExpectPreparedDefaultsAreTheShownOnes(GetParam().entry, GetParam().noise);
}

TEST_P(EQReverbEntry, AHostWithoutAVersionGetsNoEffect)
{
    EXPECT_EQ(GetParam().entry(SilentHost), nullptr);
    EXPECT_EQ(builtin::LiveAdapterCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Effects, EQReverbEntry, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return info.param.title; });

TEST(EQReverbEffects, TheEqualisersFrequencyLabelFollowsTheValue)
{
    AEffect* effect = EQ_VSTEntry(Host);
    ASSERT_NE(effect, nullptr);
    effect->setParameter(effect, 3, 1.0f);
    EXPECT_EQ(Text(effect, effGetParamLabel, 3), "Hz") << "400 Hz";
    effect->setParameter(effect, 6, 0.0f);
    EXPECT_EQ(Text(effect, effGetParamLabel, 6), "kHz") << "1000 Hz";
    EXPECT_EQ(Text(effect, effGetParamDisplay, 6), "1.0  ");
    EXPECT_EQ(Text(effect, effGetParamLabel, 8), "dB") << "other units never change";
    // Bank B's type runs 1..4 and shows the same texts as bank A's 0..3.
    effect->setParameter(effect, 7, 1.0f);
    effect->setParameter(effect, 40, 1.0f);
    EXPECT_EQ(Text(effect, effGetParamDisplay, 7), "TYPE-4");
    EXPECT_EQ(Text(effect, effGetParamDisplay, 40), "TYPE-4");
    Dispatch(effect, effClose);
}

TEST(EQReverbEffects, TwoEqualisersShareTheirDefinitionsButNotTheirPrograms)
{
    AEffect* first = EQ_VSTEntry(Host);
    AEffect* second = EQ_VSTEntry(Host);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&ProcessorOf(first).GetDefs(), &ProcessorOf(second).GetDefs());
    first->setParameter(first, 15, 1.0f);
    EXPECT_EQ(Text(first, effGetParamDisplay, 15), "+20.0  ");
    EXPECT_EQ(Text(second, effGetParamDisplay, 15), "0.0 ");
    Dispatch(first, effClose);
    Dispatch(second, effClose);
}

TEST(EQReverbEffects, TheLimiterIsOffWithEffectInOut)
{
    AEffect* effect = Limiter_VSTEntry(Host);
    ASSERT_NE(effect, nullptr);
    // Exactly half way counts as switched out, though the switch's law rounds it to "In".
    effect->setParameter(effect, 9, 0.5f);
    EXPECT_TRUE(ProcessorOf(effect).IsEffectOff());
    EXPECT_EQ(Text(effect, effGetParamDisplay, 9), "In");
    effect->setParameter(effect, 9, 0.0f);
    EXPECT_TRUE(ProcessorOf(effect).IsEffectOff());
    EXPECT_EQ(Text(effect, effGetParamDisplay, 9), "Out");
    effect->setParameter(effect, 9, 1.0f);
    EXPECT_FALSE(ProcessorOf(effect).IsEffectOff());
    Dispatch(effect, effClose);
}

TEST_P(EQReverbEntry, XmlProgramStateRoundTrips)
{
    const EffectCase& c = GetParam();
    AEffect* effect = c.entry(Host);
    ASSERT_NE(effect, nullptr);
    // XML keeps values in units, so stepped rows come back on their steps:
    // compare what the host shows.
    std::vector<std::pair<int, float>> set;
    std::vector<std::string> shown;
    float value = 0.2f;
    for (const ParameterFace& face : c.faces)
        if (*face.name) {
            effect->setParameter(effect, face.index, value);
            set.emplace_back(face.index, effect->getParameter(effect, face.index));
            shown.push_back(Text(effect, effGetParamDisplay, face.index));
            value = value > 0.8f ? 0.1f : value + 0.17f;
        }
    void* chunk = nullptr;
    const intptr_t size = Dispatch(effect, effGetChunk, 1, 0, &chunk);
    ASSERT_GT(size, 0);
    const std::string xml(static_cast<const char*>(chunk), static_cast<std::size_t>(size));
    EXPECT_NE(xml.find("<"), std::string::npos) << "the program state is XML";
    const std::vector<char> saved(xml.begin(), xml.end());
    for (const auto& [index, normalised] : set)
        effect->setParameter(effect, index, normalised > 0.5f ? 0.0f : 1.0f);
    Dispatch(effect, effSetChunk, 1, static_cast<intptr_t>(saved.size()), const_cast<char*>(saved.data()));
    for (std::size_t i = 0; i < set.size(); ++i)
        EXPECT_EQ(Text(effect, effGetParamDisplay, set[i].first), shown[i]) << c.title << " parameter " << set[i].first;
    Dispatch(effect, effClose);
}

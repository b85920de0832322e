// A built-in effect driven through its effect record as the plug-in host
// drives any loaded plug-in: the opcodes, chunks, bypass, buffers, speaker
// arrangements and the calls back to the host.
#include "TableDefs.h"
#include "builtin/VstWrapper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Soup;

namespace {

const std::string kFive[] = {"A", "B", "C", "D", "E"};
const std::string kOnOff[] = {"Off", "On"};

const ParameterDescriptorRow kDescriptors[] = {
    {"", "", "A rather long parameter name", kDefaultInUnits, -6.0f, {0, 1, 1, 1}},
    {"", "", "Switch", kDefaultStepIndex, 0.0f, {0, 1, 1, 1}},
    {"", "", "Shape", kDefaultStepIndex, 0.0f, {0, 1, 1, 1}},
};
const ParameterLawRow kLaws[] = {
    {-24.0f, 0.0f, kLawLinear, 0, false},
    {0.0f, 1.0f, kLawBinary, 2, false},
    {0.0f, 4.0f, kLawLinear, 5, false},
};
const ParameterDisplayRow kDisplays[] = {
    {3, true, false, 3, 1, 0, nullptr},
    {0, false, false, 3, 0, 0, kOnOff},
    {0, false, false, 3, 0, 0, kFive},
};

TableDefs& Defs()
{
    static TableDefs defs("Kavlen Test", kDescriptors, kLaws, kDisplays);
    return defs;
}

// Writes channel number + 1 into every sample of each channel and notes the pointers.
class ChannelDSP : public GruelDSP {
public:
    void Process(float* const* channels, int n) override
    {
        pointers.assign(channels, channels + 2);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                channels[c][i] += static_cast<float>(c + 1);
    }
    void SetHostBypass(bool bypassed) override
    {
        GruelDSP::SetHostBypass(bypassed);
        bypassCalls.push_back(bypassed);
    }
    std::vector<float*> pointers;
    std::vector<bool> bypassCalls;
};

class TestProcessor : public QVTAudioProcessor {
public:
    explicit TestProcessor(ChannelDSP* dsp) : QVTAudioProcessor(dsp, Defs()) {}
    const juce::String getName() const override { return "Kavlen Test"; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    juce::String GetVersionText() const override { return "2.10.0"; }
};

struct HostCall {
    int32_t opcode;
    int32_t index;
    float opt;
};
std::vector<HostCall> gHostCalls;
intptr_t gProcessLevel = 0;

intptr_t Host(AEffect*, int32_t opcode, int32_t index, intptr_t, void*, float opt)
{
    gHostCalls.push_back({opcode, index, opt});
    if (opcode == audioMasterVersion)
        return 2400;
    if (opcode == audioMasterGetCurrentProcessLevel)
        return gProcessLevel;
    return 0;
}

const BuiltinIdentity kIdentity{0x4B565453, 2100, "Kavlen Test", kPlugCategRestoration};

class VstWrapperTest : public ::testing::Test {
protected:
    VstWrapperTest()
    {
        gHostCalls.clear();
        gProcessLevel = 0;
        auto* wrapper = new GruelVSTWrapper(&Host, new TestProcessor(dsp), kIdentity);
        processor = wrapper->Processor();
        effect = wrapper->getAeffect();
        Call(effOpen);
    }
    ~VstWrapperTest() override
    {
        if (effect)
            Call(effClose);
    }

    intptr_t Call(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0)
    {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    std::string Text(int32_t opcode, int32_t index = 0)
    {
        char text[256];
        std::memset(text, 'x', sizeof text);
        Call(opcode, index, 0, text);
        return text;
    }
    void Start()
    {
        Call(effSetSampleRate, 0, 0, nullptr, 48000.0f);
        Call(effSetBlockSize, 0, 256);
        Call(effMainsChanged, 0, 1);
    }

    ChannelDSP* dsp = new ChannelDSP;
    GruelAudioProcessor* processor = nullptr;
    AEffect* effect = nullptr;
};

} // namespace

TEST_F(VstWrapperTest, TheRecordAndTheFixedAnswersAreWhatAHostExpects)
{
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->numPrograms, 16);
    EXPECT_EQ(effect->numParams, 3);
    EXPECT_EQ(effect->uniqueID, kIdentity.uniqueId);
    EXPECT_EQ(Call(effGetVendorVersion), 360);
    EXPECT_EQ(Call(effGetVstVersion), 2400);
    EXPECT_EQ(Call(effGetPlugCategory), kPlugCategRestoration);
    EXPECT_EQ(Text(effGetVendorString), "Kavlen");
    EXPECT_EQ(Text(effGetEffectName), "Kavlen Test");
    EXPECT_EQ(Text(effGetProductString), "Kavlen Test");
    EXPECT_EQ(Text(effGetParamName, 0), "A rather long p") << "16 bytes with the zero";
    EXPECT_EQ(Text(effGetParamLabel, 0), "dB");
    EXPECT_EQ(Text(effGetParamDisplay, 1), "Off");
    EXPECT_EQ(Text(effGetProgramName), "Default 1");
    EXPECT_EQ(Text(effGetProgramNameIndexed, 15), "Default 16");
    char unused[32] = {};
    EXPECT_EQ(Call(effGetProgramNameIndexed, 16, 0, unused), 0);
    EXPECT_EQ(Call(effCanBeAutomated, 0), 1);
    EXPECT_EQ(Call(effString2Parameter, 0, 0, const_cast<char*>("-3")), 0) << "no parameter objects";
    EXPECT_EQ(Call(effIdentify), vst2::FourCC('N', 'v', 'E', 'f'));
    EXPECT_EQ(Call(effEditOpen), 0);

    const struct {
        const char* text;
        intptr_t answer;
    } canDo[] = {{"receiveVstMidiEvent", -1}, {"sendVstEvents", -1},       {"receiveVstTimeInfo", 1},
                 {"bypass", 1},              {"conformsToWindowRules", 1}, {"openCloseAnyThread", -1},
                 {"offline", 0},             {"Bypass", 0}};
    for (const auto& c : canDo)
        EXPECT_EQ(Call(effCanDo, 0, 0, const_cast<char*>(c.text)), c.answer) << c.text;

    Call(effSetProgram, 0, 3);
    EXPECT_EQ(Call(effGetProgram), 3);
    Call(effSetProgram, 0, 16);
    EXPECT_EQ(Call(effGetProgram), 3) << "out of range is ignored";
    Call(effSetProgramName, 0, 0, const_cast<char*>("Mine"));
    EXPECT_EQ(Text(effGetProgramName), "Mine");
}

TEST_F(VstWrapperTest, ChunksAreTheProgramsXmlAndEmptyChunksChangeNothing)
{
    void* data = nullptr;
    const intptr_t programSize = Call(effGetChunk, 1, 0, &data);
    const std::string program(static_cast<const char*>(data), static_cast<std::size_t>(programSize));
    EXPECT_NE(program.find("<Program0 Name=\"Default 1\">"), std::string::npos);
    EXPECT_EQ(program.find("<Program1 "), std::string::npos);

    const intptr_t bankSize = Call(effGetChunk, 0, 0, &data);
    const std::string bank(static_cast<const char*>(data), static_cast<std::size_t>(bankSize));
    EXPECT_NE(bank.find("<Program15 Name=\"Default 16\">"), std::string::npos);

    effect->setParameter(effect, 0, 0.25f);
    EXPECT_EQ(Call(effSetChunk, 0, 0, data), 0);
    EXPECT_EQ(Call(effSetChunk, 0, 10, nullptr), 0);
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.25f);

    std::string renamed = bank;
    renamed.replace(renamed.find("Default 1\""), 10, "Restored\"");
    EXPECT_EQ(Call(effSetChunk, 0, static_cast<intptr_t>(renamed.size()), renamed.data()), 0);
    EXPECT_EQ(Text(effGetProgramNameIndexed, 0), "Restored");
    EXPECT_FLOAT_EQ(effect->getParameter(effect, 0), 0.75f) << "the bank's values";
}

// The chunk handed to the host stays valid for 2000 ms unless another chunk
// call comes first; the editor's timer frees it after that.
TEST_F(VstWrapperTest, TheChunkLivesTwoSecondsThenTheTimerStepFreesIt)
{
    auto& wrapper = *static_cast<GruelVSTWrapper*>(effect->object);
    EXPECT_FALSE(wrapper.HoldsChunk());
    void* data = nullptr;
    const intptr_t size = Call(effGetChunk, 1, 0, &data);
    const std::string copy(static_cast<const char*>(data), static_cast<std::size_t>(size));
    const juce::uint32 stamped = juce::Time::getApproximateMillisecondCounter();
    EXPECT_TRUE(wrapper.HoldsChunk());
    for (const juce::uint32 age : {0u, 1000u, 1999u}) {
        wrapper.ExpireChunk(stamped - 10 + age);
        ASSERT_TRUE(wrapper.HoldsChunk()) << age;
    }
    EXPECT_EQ(std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)), copy)
        << "still the host's to read";
    wrapper.ExpireChunk(stamped + 2500);
    EXPECT_FALSE(wrapper.HoldsChunk());
    // A set chunk frees it at once.
    Call(effGetChunk, 1, 0, &data);
    EXPECT_TRUE(wrapper.HoldsChunk());
    Call(effSetChunk, 1, static_cast<intptr_t>(copy.size()), const_cast<char*>(copy.data()));
    EXPECT_FALSE(wrapper.HoldsChunk());
}

TEST_F(VstWrapperTest, BypassSwitchesToTheBypassedProcessingOnTheNextBlock)
{
    Start();
    std::vector<float> left(256, 0.0f), right(256, 0.0f);
    float* ins[] = {left.data(), right.data()};
    float* outs[] = {left.data(), right.data()};
    effect->processReplacing(effect, ins, outs, 256);
    EXPECT_EQ(Call(effSetBypass, 0, 1), 1);
    effect->processReplacing(effect, ins, outs, 256);
    effect->processReplacing(effect, ins, outs, 256);
    EXPECT_EQ(dsp->bypassCalls, (std::vector<bool>{true}));
    EXPECT_TRUE(processor->IsBypassed());
}

TEST_F(VstWrapperTest, OneHostBufferForTwoOutputsGivesTheProcessorTwoChannels)
{
    Start();
    std::vector<float> in0(64, 0.0f), in1(64, 0.0f), shared(64, 0.0f);
    float* ins[] = {in0.data(), in1.data()};
    float* outs[] = {shared.data(), shared.data()};
    effect->processReplacing(effect, ins, outs, 64);
    ASSERT_EQ(dsp->pointers.size(), 2u);
    EXPECT_NE(dsp->pointers[0], dsp->pointers[1]);
    EXPECT_EQ(shared[10], 2.0f) << "the later output is copied back last";

    std::vector<float> a(64, 1.0f), b(64, 1.0f), outA(64, 0.0f), outB(64, 0.0f);
    float* separateIns[] = {a.data(), b.data()};
    float* separateOuts[] = {outA.data(), outB.data()};
    effect->processReplacing(effect, separateIns, separateOuts, 64);
    EXPECT_EQ(outA[0], 2.0f);
    EXPECT_EQ(outB[63], 3.0f);
    EXPECT_EQ(a[0], 1.0f) << "the inputs are left alone";

    effect->process(effect, separateIns, separateOuts, 64);
    EXPECT_EQ(outA[0], 4.0f) << "the old output plus the processed input";
}

TEST_F(VstWrapperTest, SpeakerArrangementsAndPins)
{
    VstSpeakerArrangement mono{};
    mono.type = kSpeakerArrMono;
    mono.numChannels = 1;
    VstSpeakerArrangement stereo{};
    stereo.type = kSpeakerArrStereo;
    stereo.numChannels = 2;

    VstPinProperties pin{};
    EXPECT_EQ(Call(effGetInputProperties, 1, 0, &pin), 1);
    EXPECT_STREQ(pin.label, "2");
    EXPECT_EQ(pin.flags, kVstPinIsActive | kVstPinIsStereo);
    EXPECT_EQ(Call(effGetOutputProperties, 2, 0, &pin), 0);

    GruelVSTWrapper* wrapper = static_cast<GruelVSTWrapper*>(static_cast<AudioEffect*>(effect->object));
    EXPECT_EQ(Call(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&mono), &mono), 1);
    EXPECT_EQ(wrapper->InputArrangementText(), "M");
    EXPECT_EQ(wrapper->OutputArrangementText(), "M");
    EXPECT_EQ(processor->getTotalNumOutputChannels(), 1);
    EXPECT_EQ(Call(effGetOutputProperties, 0, 0, &pin), 1);
    EXPECT_EQ(pin.flags, kVstPinUseSpeaker);
    EXPECT_EQ(Call(effGetInputProperties, 1, 0, &pin), 0) << "one input pin now";

    EXPECT_EQ(Call(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&stereo), &mono), 0);
    EXPECT_EQ(wrapper->InputArrangementText(), "");
    EXPECT_EQ(wrapper->OutputArrangementText(), "");
    EXPECT_EQ(Call(effSetSpeakerArrangement, 0, reinterpret_cast<intptr_t>(&stereo), &stereo), 1);
    EXPECT_EQ(wrapper->InputArrangementText(), "L R");
}

TEST_F(VstWrapperTest, ParameterPropertiesFollowTheSteps)
{
    VstParameterProperties properties{};
    EXPECT_EQ(Call(effGetParameterProperties, 0, 0, &properties), 0) << "continuous";
    EXPECT_EQ(Call(effGetParameterProperties, 1, 0, &properties), 1);
    EXPECT_EQ(properties.flags, kVstParameterIsSwitch);
    properties = {};
    EXPECT_EQ(Call(effGetParameterProperties, 2, 0, &properties), 1);
    EXPECT_EQ(properties.flags, kVstParameterUsesIntegerMinMax | kVstParameterUsesIntStep);
    EXPECT_EQ(properties.minInteger, 0);
    EXPECT_EQ(properties.maxInteger, 4);
}

TEST_F(VstWrapperTest, ChangesAndGesturesReachTheHost)
{
    gHostCalls.clear();
    processor->beginParameterChangeGesture(0);
    processor->endParameterChangeGesture(0);
    processor->SetParameterFromUnitsNotifying(0, -12.0f);
    std::vector<int32_t> opcodes;
    for (const HostCall& call : gHostCalls)
        opcodes.push_back(call.opcode);
    EXPECT_EQ(opcodes, (std::vector<int32_t>{audioMasterBeginEdit, audioMasterEndEdit, audioMasterAutomate}));
    EXPECT_FLOAT_EQ(gHostCalls.back().opt, 0.5f);
}

TEST_F(VstWrapperTest, AFirstBlockOnANormalThreadRunsNonRealtimeAndResumesIfNeeded)
{
    std::vector<float> left(1024, 0.0f), right(1024, 0.0f);
    float* channels[] = {left.data(), right.data()};
    effect->processReplacing(effect, channels, channels, 1024);
    EXPECT_TRUE(processor->isNonRealtime());
    EXPECT_EQ(processor->getSampleRate(), 44100.0) << "a block before any resume resumes first";
}

TEST_F(VstWrapperTest, VendorSpecificDeleteEndsTheRecordWithoutAClose)
{
    EXPECT_EQ(Call(effVendorSpecific, 255), 1);
    effect = nullptr; // the leak check sees whether it went
}

// The effect processor as the host and the editor drive it: programs and
// defaults, the DSP's calls and their order, bypass, held parameters,
// typed values, and parameter changes reaching the DSP between blocks.
#include "TableDefs.h"
#include "builtin/AudioProcessor.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

using namespace Soup;

namespace {

const std::string kTwoModes[] = {"Soft", "Hard"};

const ParameterDescriptorRow kDescriptors[] = {
    {"", "", "Threshold", kDefaultInUnits, -6.0f, {0, 1, 1, 1}},
    {"", "", "Frequency", kDefaultInUnits, 1000.0f, {0, 1, 1, 1}},
    {"", "", "Mode", kDefaultStepIndex, 0.0f, {0, 0, 1, 1}},
    {"", "", "", kDefaultInUnits, 0.0f, {0, 1, 1, 1}},
    {"", "", " Trim ", kDefaultInUnits, 0.0f, {0, 1, 1, 1}},
};
const ParameterLawRow kLaws[] = {
    {-24.0f, 0.0f, kLawLinear, 0, false},   {20.0f, 20000.0f, kLawLog, 0, false}, {0.0f, 1.0f, kLawBinary, 2, false},
    {0.0f, 1.0f, kLawLinear, 0, false},     {-12.0f, 12.0f, kLawLinear, 0, false},
};
const ParameterDisplayRow kDisplays[] = {
    {3, true, false, 3, 1, 0, nullptr}, {5, true, false, 3, 0, 0, nullptr}, {0, false, false, 3, 0, 0, kTwoModes},
    {0, false, false, 3, 2, 0, nullptr}, {3, false, true, 3, 1, 0, nullptr},
};

TableDefs& Defs()
{
    static TableDefs defs("Kavlen Test", kDescriptors, kLaws, kDisplays);
    return defs;
}

// A DSP that writes 0.5 into every sample and notes what it was told.
class RecordingDSP : public GruelDSP {
public:
    void Prepare(double rate, int channels, int block) override
    {
        calls.push_back("Prepare " + std::to_string(static_cast<int>(rate)) + " " + std::to_string(channels) + " " +
                        std::to_string(block));
    }
    void SetParameter(int index, float value) override
    {
        calls.push_back("SetParameter " + std::to_string(index));
        values[static_cast<std::size_t>(index)] = value;
        setThreads.push_back(std::this_thread::get_id());
    }
    int GetLatency() const override
    {
        const_cast<RecordingDSP*>(this)->calls.push_back("GetLatency");
        return latency;
    }
    void SetHostBypass(bool bypassed) override
    {
        GruelDSP::SetHostBypass(bypassed);
        calls.push_back(bypassed ? "Bypass on" : "Bypass off");
    }
    void Process(float* const* channels, int n) override
    {
        ++processed;
        for (int c = 0; c < channelCount; ++c)
            for (int i = 0; i < n; ++i)
                channels[c][i] = 0.5f;
    }
    std::vector<std::string> calls;
    std::vector<std::thread::id> setThreads;
    float values[5] = {};
    int latency = 0;
    int processed = 0;
    int channelCount = 2;
};

class TestProcessor : public QVTAudioProcessor {
public:
    explicit TestProcessor(RecordingDSP* dsp) : QVTAudioProcessor(dsp, Defs()) {}
    const juce::String getName() const override { return "Kavlen Test"; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    juce::String GetVersionText() const override { return "2.10.0"; }
};

class GestureListener : public juce::AudioProcessorListener {
public:
    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override
    {
        events.push_back("changed " + std::to_string(index) + " " + juce::String(value, 3).toStdString());
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        events.push_back("begin " + std::to_string(index));
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        events.push_back("end " + std::to_string(index));
    }
    std::vector<std::string> events;
};

class ProcessorTest : public ::testing::Test {
protected:
    void Block(bool bypassed = false)
    {
        juce::AudioBuffer<float> buffer(2, 64);
        buffer.clear();
        juce::MidiBuffer midi;
        if (bypassed)
            processor.processBlockBypassed(buffer, midi);
        else
            processor.processBlock(buffer, midi);
    }

    RecordingDSP* dsp = new RecordingDSP;
    TestProcessor processor{dsp};
};

} // namespace

TEST_F(ProcessorTest, ANewProcessorHasSixteenDefaultProgramsAllMarkedChanged)
{
    ASSERT_EQ(processor.getNumPrograms(), 16);
    EXPECT_EQ(processor.getProgramName(0), "Default 1");
    EXPECT_EQ(processor.getProgramName(15), "Default 16");
    EXPECT_FLOAT_EQ(processor.getParameter(0), 0.75f) << "-6 dB of -24..0";
    EXPECT_FLOAT_EQ(processor.getParameterDefaultValue(0), 0.75f);
    EXPECT_EQ(processor.getLatencySamples(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(processor.TakeParameterChanged(i)) << i;
    EXPECT_FALSE(processor.TakeParameterChanged(0)) << "taking clears the mark";
    processor.setCurrentProgram(3);
    EXPECT_TRUE(processor.TakeParameterChanged(4));
}

// A program picked by index plays as it shows from the next block on, on
// the audio thread as any parameter change.
TEST_F(ProcessorTest, AProgramChangeReachesTheDSPAtTheNextBlock)
{
    processor.prepareToPlay(48000, 512);
    processor.setParameter(0, 0.25f);
    Block();
    EXPECT_FLOAT_EQ(dsp->values[0], -18.0f);
    processor.setCurrentProgram(3);
    EXPECT_FLOAT_EQ(processor.getParameter(0), 0.75f);
    dsp->calls.clear();
    dsp->setThreads.clear();
    Block();
    EXPECT_FLOAT_EQ(dsp->values[0], -6.0f);
    EXPECT_EQ(dsp->calls.size(), 5u) << "every parameter of the new program";
    processor.setCurrentProgram(0);
    Block();
    EXPECT_FLOAT_EQ(dsp->values[0], -18.0f) << "the first program kept its own value";
}

TEST_F(ProcessorTest, PrepareGivesTheDSPItsFormatEveryParameterInOrderAndAsksTheLatency)
{
    dsp->latency = 7169;
    processor.prepareToPlay(48000, 512);
    const std::vector<std::string> expected = {"Prepare 48000 2 512", "SetParameter 0", "SetParameter 1",
                                               "SetParameter 2", "SetParameter 3", "SetParameter 4", "GetLatency"};
    EXPECT_EQ(dsp->calls, expected);
    EXPECT_EQ(processor.getLatencySamples(), 7169);
    EXPECT_FLOAT_EQ(dsp->values[0], -6.0f);
    EXPECT_NEAR(dsp->values[1], 1000.0f, 0.5f);

    dsp->calls.clear();
    processor.setRateAndBufferSizeDetails(22050, 256);
    processor.numChannelsChanged();
    EXPECT_EQ(dsp->calls, (std::vector<std::string>{"Prepare 44100 2 1024", "GetLatency"}));
}

TEST_F(ProcessorTest, BypassIsToldOnChangeOnlyAndEveryBlockIsProcessed)
{
    Block(true);
    Block(true);
    Block(false);
    Block(false);
    EXPECT_EQ(dsp->calls, (std::vector<std::string>{"Bypass on", "Bypass off"}));
    EXPECT_EQ(dsp->processed, 4);
    EXPECT_FALSE(processor.IsBypassed());
}

TEST_F(ProcessorTest, OutputChannelsWithoutAnInputAreSilenced)
{
    processor.setPlayConfigDetails(1, 2, 44100, 64);
    juce::AudioBuffer<float> buffer(2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock(buffer, midi);
    EXPECT_EQ(buffer.getSample(0, 10), 0.5f);
    EXPECT_EQ(buffer.getMagnitude(1, 0, 64), 0.0f);
}

TEST_F(ProcessorTest, HeldParametersIgnoreTheHostAndGesturesReachIt)
{
    GestureListener listener;
    processor.addListener(&listener);
    processor.beginParameterChangeGesture(0);
    processor.setParameter(0, 0.25f);
    EXPECT_FLOAT_EQ(processor.getParameter(0), 0.75f) << "the editor holds it";
    processor.SetParameterFromUnitsNotifying(0, -12.0f);
    EXPECT_FLOAT_EQ(processor.getParameter(0), 0.75f) << "a held parameter ignores the editor's notifying write too";
    processor.endParameterChangeGesture(0);
    processor.SetParameterFromUnitsNotifying(0, -12.0f);
    EXPECT_FLOAT_EQ(processor.getParameter(0), 0.5f);
    processor.setParameter(0, 0.25f);
    EXPECT_FLOAT_EQ(processor.getParameter(0), 0.25f);
    processor.beginParameterChangeGesture(99);
    processor.removeListener(&listener);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin 0", "changed 0 0.500", "end 0", "changed 0 0.500"}));
}

TEST_F(ProcessorTest, TextsStepsAndLabelsForTheHost)
{
    EXPECT_EQ(processor.getParameterName(0), "Threshold");
    EXPECT_EQ(processor.getParameterName(0, 4), "Thre");
    EXPECT_EQ(processor.getParameterText(3), "") << "a hidden parameter";
    processor.setParameter(4, 0.625f);
    EXPECT_EQ(processor.getParameterText(4).trimEnd(), "+3.0");
    EXPECT_EQ(processor.getParameterNumSteps(0), INT_MAX);
    EXPECT_EQ(processor.getParameterNumSteps(2), 2);
    EXPECT_EQ(processor.getParameterText(2), "Soft");
    EXPECT_EQ(processor.getParameterLabel(0), "dB");
    EXPECT_EQ(processor.getParameterLabel(2), "") << "a choice has no unit";
    EXPECT_FALSE(processor.isParameterAutomatable(2));
    EXPECT_EQ(processor.getInputChannelName(0), "1");
}

TEST_F(ProcessorTest, TypedValuesAreCorrectedForTheirUnitAndClamped)
{
    EXPECT_FLOAT_EQ(processor.AdjustTypedValue(0, 6.0f), -6.0f) << "a dB range ending at 0";
    EXPECT_FLOAT_EQ(processor.AdjustTypedValue(0, -40.0f), -24.0f);
    EXPECT_FLOAT_EQ(processor.AdjustTypedValue(1, 2.5f), 2500.0f) << "kilohertz typed for hertz";
    EXPECT_FLOAT_EQ(processor.AdjustTypedValue(1, 30000.0f), 20000.0f);
    EXPECT_FLOAT_EQ(processor.AdjustTypedValue(4, 6.0f), 6.0f) << "a trim may be positive";
}

TEST_F(ProcessorTest, EditorChangesReachTheDSPOnTheAudioThreadBeforeTheNextBlock)
{
    processor.prepareToPlay(44100, 64);
    dsp->setThreads.clear();
    std::thread editor([this] {
        for (int k = 0; k < 200; ++k)
            processor.StoreParameterFromUnits(4, static_cast<float>(k % 12));
    });
    std::thread audio([this] {
        for (int k = 0; k < 200; ++k)
            Block();
    });
    const std::thread::id audioThread = audio.get_id();
    editor.join();
    audio.join();
    for (const std::thread::id id : dsp->setThreads)
        EXPECT_EQ(id, audioThread);
    processor.StoreParameterFromUnits(4, 11.5f);
    EXPECT_NE(dsp->values[4], 11.5f) << "not before a block";
    Block();
    EXPECT_FLOAT_EQ(dsp->values[4], 11.5f);
}

TEST_F(ProcessorTest, StateLoadsPushEveryParameter)
{
    processor.setParameter(0, 0.25f);
    processor.changeProgramName(0, juce::String::fromUTF8("R\xC3\xA4um"));
    juce::MemoryBlock state;
    processor.getStateInformation(state);
    EXPECT_NE(state.toString().indexOf("<KavlenTest PluginVersion=\"2.10.0\""), -1);

    RecordingDSP* otherDsp = new RecordingDSP;
    TestProcessor other(otherDsp);
    other.setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    EXPECT_EQ(other.getProgramName(0), juce::String::fromUTF8("R\xC3\xA4um"));
    EXPECT_FLOAT_EQ(other.getParameter(0), 0.25f);
    juce::AudioBuffer<float> buffer(2, 16);
    juce::MidiBuffer midi;
    other.processBlock(buffer, midi);
    EXPECT_FLOAT_EQ(otherDsp->values[0], -18.0f);
}

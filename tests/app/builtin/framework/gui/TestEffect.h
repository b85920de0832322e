// A small effect for the GUI tests: three parameters (a level in dB, a
// switch, a time in ms), a DSP whose meter levels the test sets, and a GUI
// with a knob, its value label, a toggle and a stereo meter group.
#pragma once

#include "TableDefs.h"
#include "TestLook.h"
#include "builtin/AudioProcessor.h"
#include "builtin/gui/GruelAudioProcessorEditor.h"
#include "builtin/gui/QVTControls.h"
#include "builtin/gui/QVT_GUI.h"

#include <atomic>
#include <string>

namespace testeffect {

inline const std::string kOnOff[] = {"Off", "On"};

inline const Soup::ParameterDescriptorRow kDescriptors[] = {
    {"", "", "Level", Soup::kDefaultInUnits, -6.0f, {0, 1, 1, 1}},
    {"", "", "Switch", Soup::kDefaultStepIndex, 0.0f, {0, 1, 1, 1}},
    {"", "", "Time", Soup::kDefaultInUnits, 100.0f, {0, 1, 1, 1}},
};
inline const Soup::ParameterLawRow kLaws[] = {
    {-24.0f, 0.0f, Soup::kLawLinear, 0, false},
    {0.0f, 1.0f, Soup::kLawBinary, 2, false},
    {10.0f, 5000.0f, Soup::kLawLinear, 0, false},
};
inline const Soup::ParameterDisplayRow kDisplays[] = {
    {3, false, false, 3, 1, 0, nullptr},
    {0, false, false, 3, 0, 0, kOnOff},
    {7, false, false, 3, 0, 0, nullptr},
};

inline TableDefs& Defs()
{
    static TableDefs defs("Kavlen Test", kDescriptors, kLaws, kDisplays);
    return defs;
}

class MeterDSP : public GruelDSP {
public:
    void GetMeterData(float* values) override
    {
        if (!values)
            return;
        values[0] = left.load();
        values[1] = right.load();
        ++meterCalls;
    }
    void SetParameter(int index, float value) override
    {
        lastIndex = index;
        lastValue = value;
    }
    void RequestData(int kind) override { lastCommand = kind; }
    std::atomic<float> left{0.0f}, right{0.0f};
    std::atomic<int> meterCalls{0};
    std::atomic<int> lastIndex{-1};
    std::atomic<float> lastValue{0.0f};
    std::atomic<int> lastCommand{-1};
};

class TestGUI : public QVT_GUI {
public:
    explicit TestGUI(IGruelGUIListener* listener) : QVT_GUI(&Look(), listener) {}

    void BuildControls() override
    {
        knob.setTopLeftPosition(40, 60);
        value.setTopLeftPosition(47, 130);
        toggle.setTopLeftPosition(130, 60);
        meters.setTopLeftPosition(250, 20);
        addAndMakeVisible(knob);
        addAndMakeVisible(value);
        addAndMakeVisible(toggle);
        addAndMakeVisible(meters);
        if (GetControlsForParameter(0).isEmpty()) {
            RegisterControl(0, &knob);
            RegisterControlTree(0, &value, true);
            knob.addListener(&value);
            RegisterControl(1, &toggle);
        }
    }
    int GetNumMeterValues() override { return 2; }
    void SetNumChannels(int channels) override
    {
        ++channelCalls;
        meters.SetNumMeterChannels(channels);
    }
    void SetSampleRate(double rate) override { sampleRates.push_back(rate); }
    void UpdateMeters(const float* values) override
    {
        for (int i = 0; values && i < 2; ++i)
            meters.SetChannelLevel(i, values[i]);
    }
    void SetClipLightHoldTime(int ms) override
    {
        holdTime = ms;
        meters.SetClipLightHoldTime(ms);
    }
    void HandleExtraMenuResult(int result) override { extraResults.push_back(result); }
    juce::String GetPluginName() override { return "Kavlen Test"; }
    void UpdateControlsForParameter(int index, float normalised, const juce::String& text) override
    {
        updates.push_back(index);
        QVT_GUI::UpdateControlsForParameter(index, normalised, text);
    }

    QVTRotary knob{3, 0};
    QVTLabel value{1};
    QVTToggleButton toggle{0};
    QVTIOMeterGroup meters{0x200002};
    int channelCalls = 0;
    int holdTime = 0;
    std::vector<double> sampleRates;
    std::vector<int> extraResults;
    std::vector<int> updates;
};

class TestEditor : public GruelAudioProcessorEditor {
public:
    explicit TestEditor(GruelAudioProcessor& processor)
        : GruelAudioProcessorEditor(processor, [](IGruelGUIListener* listener) { return new TestGUI(listener); })
    {
    }
    TestGUI& Gui() { return static_cast<TestGUI&>(GetGUI()); }
};

class TestProcessor : public QVTAudioProcessor {
public:
    TestProcessor() : TestProcessor(new MeterDSP) {}
    const juce::String getName() const override { return "Kavlen Test"; }
    juce::AudioProcessorEditor* createEditor() override { return new TestEditor(*this); }
    MeterDSP& Dsp() { return *dsp_; }

private:
    explicit TestProcessor(MeterDSP* dsp) : QVTAudioProcessor(dsp, Defs()), dsp_(dsp) {}
    MeterDSP* dsp_;
};

} // namespace testeffect

// The de-noiser's editor: Track and Freeze buttons for the mode, Effect In,
// Sensitivity and Attenuation sliders, the HF Limit knob, value labels,
// input and output meters, and the spectrum and fingerprint graph.
#pragma once

#include "builtin/gui/GruelAudioProcessorEditor.h"
#include "builtin/gui/Meters.h"
#include "builtin/gui/QVTControls.h"
#include "builtin/gui/QVT_GUI.h"
#include "restoration/gui/DeNoiserGraph.h"

class DeNoiser_GUI : public QVT_GUI {
public:
    explicit DeNoiser_GUI(IGruelGUIListener* listener);

    void resized() override;
    void BuildControls() override;
    void SetNumChannels(int channels) override;
    void SetSampleRate(double rate) override;
    int GetNumMeterValues() override { return 4; }
    void UpdateMeters(const float* values) override;
    void ResetMeters() override;
    void SetClipLightHoldTime(int ms) override;
    void SetDisplayData(int kind, const void* record) override;
    void UpdateControlsForParameter(int index, float normalisedValue, const juce::String& text) override;
    void buttonClicked(juce::Button* button) override;
    juce::String GetPluginName() override { return "Kavlen DeNoiser"; }

    QVTToggleButton track{1};
    QVTToggleButton freeze{0};
    QVTToggleButton effectIn{2};
    QVTSlider sensitivity;
    QVTSlider attenuation;
    QVTIOMeterGroup inputMeters{0x200004};
    QVTIOMeterGroup outputMeters{0x200004};
    QVTRotary hfLimit{7, 1};
    QVTLabel sensitivityLabel{0}, attenuationLabel{0}, inputTrimLabel{0}, outputTrimLabel{0}, hfLimitLabel{0};
    GraphComponent graph;
    int channelCount = 0;

private:
    void Bind(int index, QVTLabel* label, juce::Component* control);
};

class DeNoiser_AudioProcessorEditor : public GruelAudioProcessorEditor {
public:
    explicit DeNoiser_AudioProcessorEditor(GruelAudioProcessor& processor);
    DeNoiser_GUI& Gui() { return static_cast<DeNoiser_GUI&>(GetGUI()); }
};

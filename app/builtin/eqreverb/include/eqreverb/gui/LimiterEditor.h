// The limiter's editor: five faders, two knobs, three switches, input and
// output meters and a gain-reduction meter that moves in whole decibels.
#pragma once

#include "builtin/gui/GruelAudioProcessorEditor.h"
#include "builtin/gui/Meters.h"
#include "builtin/gui/QVTControls.h"
#include "builtin/gui/QVT_GUI.h"

class GainReductionMeter : public QVTDrawableMeter {
public:
    GainReductionMeter();
    // A reduction in dB, shown over 18 dB in whole-dB steps.
    void SetLevel(float decibels) override;
    static float ProportionFor(float decibels);
};

class Limiter_GUI : public QVT_GUI {
public:
    explicit Limiter_GUI(IGruelGUIListener* listener);

    void resized() override;
    void BuildControls() override;
    void SetNumChannels(int channels) override;
    void ResetMeters() override;
    void UpdateMeters(const float* values) override;
    int GetNumMeterValues() override { return 5; }
    juce::String GetPluginName() override { return "Kavlen Limiter"; }
    juce::Rectangle<int> GetMenuHotArea() override { return {14, 13, 68, 21}; }
    void SetClipLightHoldTime(int ms) override;

    QVTIOMeterGroup inputMeters{0x200001};
    QVTIOMeterGroup outputMeters{0x200002};
    GainReductionMeter gainReduction;
    QVTRotary hold{3, 0};
    QVTRotary threshold{3, 2};
    QVTLabel inputGainLabel{0}, attackLabel{0}, holdLabel{0}, releaseLabel{0}, warmthLabel{0}, outputGainLabel{0},
        thresholdLabel{0};
    QVTSlider inputGain, attack, release, warmth, outputGain;
    QVTToggleButton meterMode{9};
    QVTToggleButton ditherBits{9};
    QVTToggleButton effectIn{2};
    int channelCount = 0;

private:
    void Bind(int index, QVTLabel* label, juce::Component& control);
};

class Limiter_AudioProcessorEditor : public GruelAudioProcessorEditor {
public:
    explicit Limiter_AudioProcessorEditor(GruelAudioProcessor& processor);
    Limiter_GUI& Gui() { return static_cast<Limiter_GUI&>(GetGUI()); }
};

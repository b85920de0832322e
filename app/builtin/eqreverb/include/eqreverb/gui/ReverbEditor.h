// The reverb's editor: seven value controls, the effect switch, meters and a
// preset bar with bank and preset names, arrows, a menu and the wet/dry lock.
#pragma once

#include "builtin/gui/GruelAudioProcessorEditor.h"
#include "builtin/gui/Meters.h"
#include "builtin/gui/QVTControls.h"
#include "builtin/gui/QVTLookAndFeel.h"
#include "builtin/gui/QVT_GUI.h"
#include "eqreverb/ReverbPresetManager.h"

class ReverbLookAndFeel : public QVTLookAndFeel {
public:
    ReverbLookAndFeel();
    static ReverbLookAndFeel& Get();
    juce::Image GetBackgroundImage() override { return background_; }
    juce::Image GetAboutLogoImage() override { return about_; }
    void setupIOMeter(int kind, IODrawableMeter& meter) override;
    void drawIOMeter(juce::Graphics& g, int kind, float proportion, bool usesScale, IODrawableMeter& meter) override;
    // Value labels as the framework draws them; the name labels white on black.
    void drawLabel(juce::Graphics& g, juce::Label& label) override;

private:
    juce::Image background_, about_, meterOff_, meterOn_;
};

class Reverb_GUI : public QVT_GUI, public PresetListener {
public:
    Reverb_GUI(IGruelGUIListener* listener, PresetManager& presets);
    ~Reverb_GUI() override;

    void mouseDown(const juce::MouseEvent& e) override;
    void resized() override;
    void SetNumChannels(int channels) override;
    void ResetMeters() override;
    void UpdateMeters(const float* values) override;
    int GetNumMeterValues() override { return 4; }
    juce::String GetPluginName() override { return "Kavlen Reverb"; }
    void BuildControls() override;
    juce::Rectangle<int> GetMenuHotArea() override { return {14, 13, 68, 21}; }
    void OnGuiPreferencesChanged() override;
    void SetClipLightHoldTime(int ms) override;
    void buttonClicked(juce::Button* button) override;
    void PresetChanged(const ReverbPresetBank& bank, const ReverbFactoryPreset& preset) override;

    QVTIOMeterGroup inputMeters{0x200003}, outputMeters{0x200003};
    QVTRotary width{4, 0}, damp{4, 0}, outputTrim{3, 0};
    QVTLabel preDelayLabel{0}, widthLabel{0}, sizeLabel{0}, decayLabel{0}, wetDryLabel{0}, dampLabel{0},
        outputTrimLabel{0};
    QVTSlider preDelay, size, decay, wetDry;
    QVTToggleButton previousBank{5}, nextBank{6}, previousPreset{5}, nextPreset{6}, presetMenu{12}, wetDryLock{3},
        masterEnable{2};
    juce::Label bankName, presetName;
    int channelCount = 0;

private:
    void ShowNames();

    PresetManager& presets_;
};

class Reverb_AudioProcessorEditor : public GruelAudioProcessorEditor {
public:
    Reverb_AudioProcessorEditor(GruelAudioProcessor& processor, PresetManager& presets);
    Reverb_GUI& Gui() { return static_cast<Reverb_GUI&>(GetGUI()); }
};

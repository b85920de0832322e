// The de-clicker's editor: input and output meters, the two trims, and per
// stage (pop, click, crackle) a sensitivity slider with its value, an
// on/off switch and an activity meter that dims while the stage is off.
#pragma once

#include "builtin/gui/GruelAudioProcessorEditor.h"
#include "builtin/gui/Meters.h"
#include "builtin/gui/QVTControls.h"
#include "builtin/gui/QVT_GUI.h"
#include "builtin/gui/QVTLookAndFeel.h"

inline constexpr int kDeClickerLevelMeterKind = 0x200004;
inline constexpr int kDeClickerActivityMeterKind = 0x300001;

class DeClickerLookAndFeel : public QVTLookAndFeel {
public:
    DeClickerLookAndFeel();
    static DeClickerLookAndFeel& Get();

    juce::Image GetBackgroundImage() override { return background_; }
    juce::Image GetAboutLogoImage() override { return about_; }
    void setupIOMeter(int kind, IODrawableMeter& meter) override;
    void drawIOMeter(juce::Graphics& g, int kind, float proportion, bool usesScale, IODrawableMeter& meter) override;
    void setupDrawableMeter(int kind, DrawableMeter& meter) override;
    void drawDrawableMeter(juce::Graphics& g, int kind, float proportion, DrawableMeter& meter) override;

private:
    juce::Image background_, about_;
    juce::Image activityFrame_, activityFill_, activityDimmed_;
    juce::Image levelBack_, levelFill_;
};

class DeClicker_GUI : public QVT_GUI {
public:
    explicit DeClicker_GUI(IGruelGUIListener* listener);

    void resized() override;
    void BuildControls() override;
    void SetNumChannels(int channels) override;
    void ResetMeters() override;
    void UpdateMeters(const float* values) override;
    int GetNumMeterValues() override { return 7; }
    juce::String GetPluginName() override { return "Kavlen DeClicker"; }
    void SetClipLightHoldTime(int ms) override;
    void UpdateControlsForParameter(int index, float normalisedValue, const juce::String& text) override;

    QVTIOMeterGroup inputMeters{kDeClickerLevelMeterKind};
    QVTIOMeterGroup outputMeters{kDeClickerLevelMeterKind};
    QVTLabel inputTrimLabel{0}, outputTrimLabel{0};
    QVTSlider popSlider, clickSlider, crackleSlider;
    QVTLabel popLabel{0}, clickLabel{0}, crackleLabel{0};
    QVTToggleButton popToggle{2}, clickToggle{2}, crackleToggle{2};
    QVTDrawableMeter popMeter{kDeClickerActivityMeterKind};
    QVTDrawableMeter clickMeter{kDeClickerActivityMeterKind};
    QVTDrawableMeter crackleMeter{kDeClickerActivityMeterKind};
    int channelCount = 0;
};

class DeClicker_AudioProcessorEditor : public GruelAudioProcessorEditor {
public:
    explicit DeClicker_AudioProcessorEditor(GruelAudioProcessor& processor);
    DeClicker_GUI& Gui() { return static_cast<DeClicker_GUI&>(GetGUI()); }
};

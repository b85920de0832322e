// The de-buzzer's editor: mode and switch buttons, sensitivity,
// attenuation and frequency knobs with their values, level meters, a lock
// meter for the tracker, a marker on the frequency knob where the buzz was
// found, a fine-adjust mode that narrows the knob, and menu entries for the
// preferred default frequency.
#pragma once

#include "builtin/gui/GruelAudioProcessorEditor.h"
#include "builtin/gui/Meters.h"
#include "builtin/gui/QVTControls.h"
#include "builtin/gui/QVT_GUI.h"
#include "builtin/gui/QVTLookAndFeel.h"

inline constexpr int kDeBuzzerLevelMeterKind = 0x200004;
inline constexpr int kLockMeterColour = 0x300000;

class DeBuzzerLookAndFeel : public QVTLookAndFeel {
public:
    DeBuzzerLookAndFeel();
    static DeBuzzerLookAndFeel& Get();

    juce::Image GetBackgroundImage() override { return background_; }
    juce::Image GetAboutLogoImage() override { return about_; }
    void setupIOMeter(int kind, IODrawableMeter& meter) override;
    void drawIOMeter(juce::Graphics& g, int kind, float proportion, bool usesScale, IODrawableMeter& meter) override;
    void setupDrawableMeter(int kind, DrawableMeter& meter) override;
    void drawDrawableMeter(juce::Graphics& g, int kind, float proportion, DrawableMeter& meter) override;
    // The host layer's knob, then the detected-frequency marker when asked for.
    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    juce::Image background_, about_;
    juce::Image lockBack_, lockFill_, levelBack_, levelFill_;
};

// The tracker's lock: an index 3..25 shown over the meter's height.
class LockMeter : public QVTDrawableMeter {
public:
    LockMeter();
    void SetLevel(float lockIndex) override;
};

class DeBuzzer_GUI : public QVT_GUI {
public:
    explicit DeBuzzer_GUI(IGruelGUIListener* listener);

    void resized() override;
    void childBoundsChanged(juce::Component*) override;
    void SetNumChannels(int channels) override;
    void ResetMeters() override;
    void UpdateMeters(const float* values) override;
    // The tracker's readout (confidence index, detected Hz) from the timer thread.
    void SetDisplayData(int index, const void* data) override;
    void Initialise() override;
    void UpdateControlsForParameter(int index, float normalisedValue, const juce::String& text) override;
    int GetNumMeterValues() override { return 5; }
    juce::String GetPluginName() override { return "Kavlen DeBuzzer"; }
    void BuildControls() override;
    void AddExtraMenuItems() override;
    void HandleExtraMenuResult(int result) override;
    void SetClipLightHoldTime(int ms) override;
    void buttonClicked(juce::Button* button) override;

    // The knob's range while fine adjust is on (0..1 otherwise).
    double RangeLow() const { return rangeLow_; }
    double RangeHigh() const { return rangeHigh_; }

    QVTToggleButton trackButton{1}, freezeButton{0}, effectInButton{2}, fineAdjustButton{1}, toneButton{9};
    QVTRotary sensitivityKnob{7, 0}, attenuationKnob{7, 1}, frequencyKnob{8, 0};
    QVTLabel sensitivityValue{0}, attenuationValue{0}, frequencyValue{0}, toneLevelValue{1};
    QVTIOMeterGroup inputMeters{kDeBuzzerLevelMeterKind};
    QVTIOMeterGroup outputMeters{kDeBuzzerLevelMeterKind};
    QVTLabel inputTrimValue{0}, outputTrimValue{0};
    LockMeter lockMeter;

private:
    void SetMarkers();
    void TakeReadout();
    double FrequencyToNormalised(double hz) const;
    juce::String FrequencyText(double hz) const;

    bool fineAdjust_ = false;
    int channelCount_ = 0;
    juce::CriticalSection readoutLock_;
    float readoutConfidence_ = 0.0f, readoutFrequency_ = 0.0f;
    bool newReadout_ = false;
    bool showDetected_ = false;
    double rangeLow_ = 0.0, rangeHigh_ = 1.0;
};

class DeBuzzer_AudioProcessorEditor : public GruelAudioProcessorEditor {
public:
    explicit DeBuzzer_AudioProcessorEditor(GruelAudioProcessor& processor);
    DeBuzzer_GUI& Gui() { return static_cast<DeBuzzer_GUI&>(GetGUI()); }
    // The Frequency resets to the preferred default frequency.
    void ResetParameterToDefault(int index) override;
};

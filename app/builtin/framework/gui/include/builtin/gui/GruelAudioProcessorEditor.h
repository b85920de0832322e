// The editor of every built-in effect: owns the GUI, turns the GUI's edits
// into processor, DSP and host calls, and keeps the GUI current by polling
// (values and meters on the message thread, display data on its own timer).
#pragma once

#include "builtin/AudioProcessor.h"
#include "builtin/gui/GUIInterfaces.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

class GruelAudioProcessorEditor : public juce::AudioProcessorEditor,
                                  public IGruelGUIListener,
                                  public juce::Timer,
                                  public juce::HighResolutionTimer {
public:
    // Builds the effect's GUI around this editor's listener part; the editor owns it.
    using GUIFactory = std::function<Soup::IGUI*(IGruelGUIListener* listener)>;
    GruelAudioProcessorEditor(GruelAudioProcessor& processor, const GUIFactory& createGUI);
    ~GruelAudioProcessorEditor() override;

    void BeginParameterChangeGesture(int index) override;
    void SetParameterFromUnits(int index, float value) override;
    void EndParameterChangeGesture(int index) override;
    void SendToDSP(int command) override;
    Soup::IDefs* GetParameterDefs() override;
    double ConvertToUnits(int index, double normalisedValue) override;
    double ConvertToNormalised(int index, double valueInUnits) override;
    void SetParameterNormalised(int index, float value) override;
    void ResetParameterToDefault(int index) override;
    void RequestControlUpdate(int index) override;

    void timerCallback() override;
    void hiResTimerCallback() override;
    void resized() override;
    void paint(juce::Graphics&) override {}

    Soup::IGUI& GetGUI() { return *gui_; }
    GruelAudioProcessor& GetProcessor() { return processor_; }
    // One tick's worth of updates, as the timer runs them.
    void UpdateFromProcessor();

private:
    void TrackScreenPosition();
    void PushChangedParameters();
    void PollMeters();
    bool TakeParameterChanged(int index);

    GruelAudioProcessor& processor_;
    std::unique_ptr<Soup::IGUI> gui_;
    juce::Point<int> lastScreenPosition_;
    juce::BigInteger updateMarks_;
    bool lastBypass_;
    int lastChannels_ = 0;
    double lastSampleRate_ = 0.0;
};

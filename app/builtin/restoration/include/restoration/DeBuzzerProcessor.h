// The de-buzzer's processor: the framework's processor over the effect's
// definition set and its DSP object; it counts as off while the Effect In
// switch is out, and takes the Frequency's default from the preferred
// default frequency of the shared GUI preferences.
#pragma once

#include "builtin/AudioProcessor.h"

class DeBuzzer_AudioProcessor : public QVTAudioProcessor, public juce::ChangeListener {
public:
    DeBuzzer_AudioProcessor();
    ~DeBuzzer_AudioProcessor() override;
    const juce::String getName() const override { return "Kavlen DeBuzzer"; }
    juce::AudioProcessorEditor* createEditor() override;
    bool IsEffectOff() const override;
    juce::String GetVersionText() const override { return "2.10.0"; }
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ApplyPreferredDefault(); }

    // "DefaultFrequencyHz" of the preferences, or the Frequency's own default.
    float PreferredDefaultFrequency();

private:
    void ApplyPreferredDefault();
};

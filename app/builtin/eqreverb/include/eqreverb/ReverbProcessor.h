// The reverb's processor: the framework's processor over the effect's
// definition set and its DSP object.
#pragma once

#include "builtin/AudioProcessor.h"

class Reverb_AudioProcessor : public QVTAudioProcessor {
public:
    Reverb_AudioProcessor();
    const juce::String getName() const override { return "Kavlen Reverb"; }
    juce::AudioProcessorEditor* createEditor() override;
    juce::String GetVersionText() const override { return "2.10.0"; }
};

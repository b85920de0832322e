// The limiter's processor: the framework's processor over the effect's
// definition set and its DSP object; it counts as off while its Effect In switch is out.
#pragma once

#include "builtin/AudioProcessor.h"

class Limiter_AudioProcessor : public QVTAudioProcessor {
public:
    Limiter_AudioProcessor();
    const juce::String getName() const override { return "Kavlen Limiter"; }
    juce::AudioProcessorEditor* createEditor() override;
    juce::String GetVersionText() const override { return "2.10.0"; }
    bool IsEffectOff() const override;
};

// The de-clicker's processor: the framework's processor over the effect's
// definition set and its DSP object; it counts as off while all three stages are disabled.
#pragma once

#include "builtin/AudioProcessor.h"

class DeClicker_AudioProcessor : public QVTAudioProcessor {
public:
    DeClicker_AudioProcessor();
    const juce::String getName() const override { return "Kavlen DeClicker"; }
    juce::AudioProcessorEditor* createEditor() override;
    bool IsEffectOff() const override;
    juce::String GetVersionText() const override { return "2.10.0"; }
};

// The de-noiser's processor: the framework's processor over the effect's
// definition set and its DSP object; it counts as off while the Effect In switch is out.
#pragma once

#include "builtin/AudioProcessor.h"

class DeNoiser_AudioProcessor : public QVTAudioProcessor {
public:
    DeNoiser_AudioProcessor();
    const juce::String getName() const override { return "Kavlen DeNoiser"; }
    juce::AudioProcessorEditor* createEditor() override;
    bool IsEffectOff() const override;
    juce::String GetVersionText() const override { return "2.10.0"; }
};

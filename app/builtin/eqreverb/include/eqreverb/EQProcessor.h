// The equaliser's processor: the framework's processor over the effect's
// definition set and its DSP object; its frequency labels read kHz from 1000 Hz up.
#pragma once

#include "builtin/AudioProcessor.h"

class EQ_AudioProcessor : public QVTAudioProcessor {
public:
    EQ_AudioProcessor();
    const juce::String getName() const override { return "Kavlen EQ"; }
    juce::AudioProcessorEditor* createEditor() override;
    juce::String GetVersionText() const override { return "2.10.0"; }
    juce::String getParameterLabel(int index) const override;
};

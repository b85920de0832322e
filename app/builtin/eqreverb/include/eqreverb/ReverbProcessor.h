// The reverb's processor: the framework's processor over the effect's
// definition set and its DSP object, with the factory-preset banks. A
// factory preset overwrites the current program; new values after a preset
// or a state load reach the DSP at the next block (which also clears the
// tail) or after 100 ms, whichever comes first.
#pragma once

#include "builtin/AudioProcessor.h"
#include "eqreverb/ReverbPresetManager.h"

#include <atomic>

class Reverb_DSP;

class Reverb_AudioProcessor : public QVTAudioProcessor, private juce::Timer, public PresetListener {
public:
    Reverb_AudioProcessor();
    ~Reverb_AudioProcessor() override;

    const juce::String getName() const override { return "Kavlen Reverb"; }
    juce::AudioProcessorEditor* createEditor() override;
    juce::String GetVersionText() const override { return "2.10.0"; }
    void setStateInformation(const void* data, int size) override;
    void setCurrentProgramStateInformation(const void* data, int size) override;
    void ProcessThroughDSP(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void PresetChanged(const ReverbPresetBank& bank, const ReverbFactoryPreset& preset) override;

    PresetManager& GetPresetManager() { return presets_; }
    bool PushPending() const { return parametersChanged_.load() != 0; }

private:
    explicit Reverb_AudioProcessor(Reverb_DSP* dsp);
    void timerCallback() override;
    void DeferPush();

    Reverb_DSP* dsp_;
    PresetManager presets_;
    std::atomic<int> parametersChanged_{0};
    bool constructing_ = true;
};

// The audio processor of every built-in effect: the effect's shared
// definition set, its own DSP object and program manager behind JUCE's
// processor calls. Values live in the current program; the DSP gets them in
// units, on the audio thread between blocks.
#pragma once

#include "builtin/DSP.h"
#include "builtin/ParameterDefs.h"
#include "builtin/PresetFormatXml.h"
#include "builtin/ProgramManager.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class GruelAudioProcessor : public juce::AudioProcessor, public Soup::IPresetOwner {
public:
    using ManagerFactory =
        std::function<std::unique_ptr<GruelProgramManager>(const Soup::IPresetOwner&, Soup::IDefs&)>;
    GruelAudioProcessor(Soup::IDSP_v1* dsp, Soup::IDefs& defs, const ManagerFactory& createManager);
    ~GruelAudioProcessor() override;

    void prepareToPlay(double sampleRate, int blockSize) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    const juce::String getInputChannelName(int index) const override;
    const juce::String getOutputChannelName(int index) const override;
    bool isInputChannelStereoPair(int) const override { return true; }
    bool isOutputChannelStereoPair(int) const override { return true; }
    bool silenceInProducesSilenceOut() const override { return true; }
    double getTailLengthSeconds() const override { return 0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return true; }
    int getNumParameters() override;
    juce::String getParameterName(int index, int maximumLength) override;
    const juce::String getParameterName(int index) override;
    float getParameter(int index) override;
    juce::String getParameterText(int index, int maximumLength) override;
    const juce::String getParameterText(int index) override;
    int getParameterNumSteps(int index) override;
    float getParameterDefaultValue(int index) override;
    juce::String getParameterLabel(int index) const override;
    bool isParameterOrientationInverted(int) const override { return false; }
    void setParameter(int index, float normalised) override;
    bool isParameterAutomatable(int index) const override;
    // Holds the parameter against host writes while the editor drags it,
    // and tells the host that an edit begins or ends.
    void beginParameterChangeGesture(int index);
    void endParameterChangeGesture(int index);
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram(int index) override;
    const juce::String getProgramName(int index) override;
    void changeProgramName(int index, const juce::String& name) override;
    void getStateInformation(juce::MemoryBlock& block) override;
    void getCurrentProgramStateInformation(juce::MemoryBlock& block) override;
    void setStateInformation(const void* data, int size) override;
    void setCurrentProgramStateInformation(const void* data, int size) override;
    void numChannelsChanged() override;

    virtual void ProcessThroughDSP(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);
    // True while the effect's own switches turn it off.
    virtual bool IsEffectOff() const { return false; }
    virtual juce::String GetVersionText() const { return {}; }

    void StoreParameterFromNormalised(int index, float normalised);
    // A typed value corrected for its unit (kilohertz typed for hertz...) and clamped.
    float AdjustTypedValue(int index, float value);
    void StoreParameterFromUnits(int index, float value);
    void SetParameterFromUnitsNotifying(int index, float value);
    void PushAllParametersToDSP();
    bool IsBypassed() const { return hostBypass_ || IsEffectOff(); }
    // Whether the parameter changed since the editor last asked, clearing the mark.
    bool TakeParameterChanged(int index);
    // The current program's value of a parameter, normalised and in units.
    float CurrentNormalised(int index) const;
    float CurrentValueInUnits(int index) const;

    GruelProgramManager& GetProgramManager() { return *manager_; }
    Soup::IDefs& GetDefs() { return defs_; }
    Soup::ILawStrategy* GetLaw(int index);
    Soup::IDisplayStrategy* GetDisplay(int index);
    void GetMeterData(float* values);
    int GetNumDataKinds() const { return dsp_->GetNumDataKinds(); }
    // The record of a kind by the way the DSP delivers it; null when none.
    const void* FetchData(int kind);
    void RequestData(int kind) { dsp_->RequestData(kind); }

    // What the XML preset format reads of the effect.
    std::string GetEffectName() const override { return getName().toStdString(); }
    std::string GetEffectVersionText() const override { return GetVersionText().toStdString(); }
    std::string GetParameterName(int index) const override;
    float ParameterToNormalised(int index, float units) const override;
    float ParameterFromNormalised(int index, float normalised) const override;
    int GetNumParameters() const override { return defs_.GetNumParameters(); }

private:
    // The DSP learns a value on the audio thread at the start of the next
    // block, or at once while the processor prepares.
    void QueueForDSP(int index, float value);
    void DeliverQueuedParameters();
    void ReportLatency();
    void MarkAllChanged();
    bool InRange(int index) const { return index >= 0 && index < count_; }

    std::unique_ptr<Soup::IDSP_v1> dsp_;
    Soup::IDefs& defs_;
    std::unique_ptr<GruelProgramManager> manager_;
    const int count_;
    std::vector<std::atomic<bool>> held_;
    std::vector<std::atomic<bool>> changed_;
    std::vector<std::atomic<float>> queued_;
    std::vector<std::atomic<bool>> queuedFlags_;
    std::atomic<bool> anyQueued_{false};
    bool hostBypass_ = false;
};

class QVTAudioProcessor : public GruelAudioProcessor {
public:
    QVTAudioProcessor(Soup::IDSP_v1* dsp, Soup::IDefs& defs);
};

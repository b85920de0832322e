// A built-in effect's processor as a VST 2 effect object: the host sees only
// the effect record; opcodes become processor calls, the state chunk is the
// processor's XML preset text.
#pragma once

#include "builtin/AudioProcessor.h"
#include "builtin/gui/EditorHost.h"

#include "vst2/AudioEffectX.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <string>
#include <vector>

// What tells one built-in effect type from another as the host sees it.
struct BuiltinIdentity {
    int32_t uniqueId;
    int32_t version;
    const char* effectName;
    VstPlugCategory category;
};

class GruelVSTWrapper : public AudioEffectX,
                        public juce::AudioProcessorListener,
                        public juce::AudioPlayHead,
                        public juce::AsyncUpdater {
public:
    GruelVSTWrapper(audioMasterCallback host, GruelAudioProcessor* processor, const BuiltinIdentity& identity);
    ~GruelVSTWrapper() override;

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;
    void open() override;
    void suspend() override;
    void resume() override;
    void processReplacing(float** inputs, float** outputs, int32_t n) override;
    void process(float** inputs, float** outputs, int32_t n) override;
    void setParameter(int32_t index, float value) override;
    float getParameter(int32_t index) override;
    int32_t getProgram() override;
    void setProgram(int32_t program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;
    void getParameterLabel(int32_t index, char* text) override;
    void getParameterDisplay(int32_t index, char* text) override;
    void getParameterName(int32_t index, char* text) override;
    int32_t getChunk(void** data, bool isPreset) override;
    int32_t setChunk(void* data, int32_t size, bool isPreset) override;
    bool canParameterBeAutomated(int32_t index) override;
    bool string2parameter(int32_t index, char* text) override;
    bool getParameterProperties(int32_t index, VstParameterProperties* properties) override;
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override;
    bool getInputProperties(int32_t pin, VstPinProperties* properties) override;
    bool getOutputProperties(int32_t pin, VstPinProperties* properties) override;
    bool setSpeakerArrangement(VstSpeakerArrangement* in, VstSpeakerArrangement* out) override;
    bool getSpeakerArrangement(VstSpeakerArrangement** in, VstSpeakerArrangement** out) override;
    bool setBypass(bool bypassed) override;
    int32_t getGetTailSize() override;
    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    int32_t getVendorVersion() override { return 360; }
    int32_t canDo(char* text) override;
    VstPlugCategory getPlugCategory() override { return identity_.category; }

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override;
    juce::Optional<PositionInfo> getPosition() const override;
    void handleAsyncUpdate() override;

    GruelAudioProcessor* Processor() { return processor_.get(); }
    // The chunk handed to the host lives this long unless another chunk call
    // comes first; the editor's timer frees it after that.
    static constexpr juce::uint32 kChunkLifetimeMs = 2000;
    void ExpireChunk(juce::uint32 now);
    bool HoldsChunk() const { return chunkTime_ != 0; }
    // The arrangement names the last accepted speaker arrangement gave.
    const std::string& InputArrangementText() const { return inputArrangement_; }
    const std::string& OutputArrangementText() const { return outputArrangement_; }

private:
    void ApplyPlayConfiguration(double rate, int block);
    void ResetTemporaryChannels();
    bool IsOfflineProcessLevel();
    // The editor opcodes run on JUCE's message thread, or hold its lock.
    intptr_t EditorOpcode(int32_t opcode, void* ptr);

    std::unique_ptr<GruelAudioProcessor> processor_;
    // Shows the processor's editor in the host's window.
    std::unique_ptr<BuiltinEditorHost> editorHost_;
    const BuiltinIdentity identity_;
    juce::MemoryBlock chunk_;
    juce::uint32 chunkTime_ = 0;
    juce::MidiBuffer midi_;
    int32_t inputArrangementType_ = kSpeakerArrEmpty;
    int32_t outputArrangementType_ = kSpeakerArrEmpty;
    int inputBuses_ = 1;
    int channelsPerBus_ = 2;
    int outputs_ = 2;
    bool isProcessing_ = false;
    bool isBypassed_ = false;
    bool shutDown_ = false;
    bool firstProcessCallback_ = true;
    std::vector<float*> channels_;
    std::vector<std::unique_ptr<float[]>> temporary_;
    std::vector<std::size_t> temporarySizes_;
    juce::AudioBuffer<float> accumulate_{1, 1};
    std::string inputArrangement_;
    std::string outputArrangement_;
};

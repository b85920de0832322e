// One opened VST 2 plug-in as the host sees it: its effect record behind one
// dispatcher, what was learnt at load time, its rate and block, the bypass
// delay line and the buffers its blocks run through.
#pragma once

#include "vst2/aeffect.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class PluginHost;
class VSTHandle;

class PluginInstance {
public:
    explicit PluginInstance(PluginHost* host);
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    // Opens a native module: 0, -1 (the bridge library is missing), -2 (no
    // entry), -3 (no valid effect record, or it refused to open).
    int LoadForSlot(const std::string& path, int32_t shellSubId, int modal);
    // One of the effects compiled into the program: 0, or -3.
    int LoadBuiltinEffect(const std::string& nameOrPath);
    // A class of a VST 3 module, driven through its handle's effect record:
    // 0, or -3 with no handle left behind.
    int LoadVst3(const std::string& path, const std::string& className, uint32_t rate);
    VSTHandle* vst3() const { return vst3_; }

    intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);

    // Sends the plug-in rate and block, switching it off and on around them.
    void SetRateAndBlock(uint32_t rate, int32_t block);
    // The preparation of an operation: only a changed rate or block reaches
    // the plug-in; the delay line follows its latency either way.
    void Prepare(uint32_t rate, int32_t block);
    int SetBypass(int32_t bypass);
    void Reset();
    void Unload();

    bool GetParameter(int32_t index, float* value);
    bool SetParameter(int32_t index, float value);
    void SelectProgram(int32_t program);
    int32_t ParameterCount() const { return effect_ ? effect_->numParams : 0; }
    int32_t ProgramCount() const { return effect_ ? effect_->numPrograms : 0; }
    int32_t CurrentProgram();
    void SetCurrentProgram(int32_t program);
    // Into a buffer of at least 25 bytes; empty when the plug-in names none.
    void GetProgramName(int32_t program, char* name);
    void SetProgramName(int32_t program, const char* name);
    bool ProgramsAreChunks() const { return effect_ && (effect_->flags & effFlagsProgramChunks) != 0; }

    // n frames of a stereo block; bypassed, only delayed by the latency.
    void ProcessBlock(int n, float* const* in, float* const* out, float* const* scratch);
    // The plug-in's own count of output frames for n input frames.
    int ProcessVariableIo(float* const* in, float* const* out, int n, float* const* scratch);
    int32_t Latency() const { return effect_ ? effect_->initialDelay : 0; }
    void ClearDelayLine();

    // Read by every processed block; a slot copies through while false.
    bool Ready() const;
    void SetReady(bool ready);
    void SetOpen(bool open);

    // What the loaders fill.
    PluginHost* host() const { return host_; }
    AEffect* effect() const { return effect_; }
    bool loaded() const { return loaded_; }
    // Runs in a bridge process through the bridge library.
    bool bridged() const { return bridged_; }
    // A bridged plug-in whose bridge process has ended or stopped answering.
    bool BridgeLost();
    int32_t bridgeNumber() const { return bridgeNumber_; }
    bool bypassed() const { return bypass_ != 0; }
    bool instrument() const { return instrument_; }
    int32_t uniqueId() const { return uniqueId_; }
    int32_t shellSubId() const { return shellSubId_; }
    uint32_t sampleRate() const { return sampleRate_; }
    int32_t blockSize() const { return blockSize_; }
    int32_t inputCount() const { return inputCount_; }
    int32_t outputCount() const { return outputCount_; }
    const std::string& path() const { return path_; }
    const std::string& vendor() const { return vendor_; }
    const std::string& moduleName() const { return moduleName_; }
    const std::string& pluginFolder() const { return pluginFolder_; }
    int32_t vendorVersion() const { return vendorVersion_; }
    int32_t vstVersion() const { return vstVersion_; }

    std::string listName;
    std::string presetFolder;
    int32_t editorSlotIndex = -1;
    int32_t variableIo = 0;
    int32_t chunkStateOk = 1;
    int32_t editorOpen = 0;
    int32_t displayChangeCount = -1;
    int32_t stereoLeft = 0;
    int32_t stereoRight = 1;

private:
    int LoadBridged(const std::string& path, int32_t shellSubId, int modal);
    void ReleaseVst3();
    void FindStereoPair();
    void Finish(const std::string& path);
    void SizeDelayLine(int32_t length);
    void DelayPass(int n, float* const* in, float* const* out);
    bool SendsClose() const;

    PluginHost* host_;
    std::mutex lock_;
    bool open_ = false;
    std::atomic<bool> ready_{false};
    bool loaded_ = false;
    bool bridged_ = false;
    int32_t bridgeNumber_ = -1;
    bool instrument_ = false;
    AEffect* effect_ = nullptr;
    void* module_ = nullptr;
    VSTHandle* vst3_ = nullptr;
    int32_t uniqueId_ = 0;
    int32_t shellSubId_ = -1;
    int32_t inputCount_ = 2;
    int32_t outputCount_ = 2;
    int32_t vendorVersion_ = 0;
    int32_t vstVersion_ = 0;
    uint32_t sampleRate_ = 0xFFFFFFFFu;
    int32_t blockSize_ = -1;
    uint32_t bypass_ = 0;
    std::string path_;
    std::string vendor_;
    std::string moduleName_;
    std::string pluginFolder_;

    uint32_t delayPosition_ = 0;
    int32_t delayLength_ = 0;
    std::vector<float> delayRing_[2];
    // Kept between blocks: the plug-in's channel arrays and their storage.
    std::vector<std::vector<float>> inputs_;
    std::vector<std::vector<float>> outputs_;
    std::vector<float*> inputPointers_;
    std::vector<float*> outputPointers_;
};

// The one plug-in host: its 29 slots (the rack 0-7, four chains of four at
// 12-27, the preview slot 28), the plug-in lists, the processing buffers and
// the lock that keeps slot changes apart from processing.
#pragma once

#include "pluginhost/PluginInstance.h"
#include "pluginhost/PluginListEntry.h"

#include "win32/mmreg.h"

#include <array>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

constexpr int kRackSlots = 8;
constexpr int kFirstChainSlot = 12;
constexpr int kPreviewSlot = 28;
constexpr int kSlotCount = 29;

class PluginSlot {
public:
    PluginSlot() = default;
    ~PluginSlot() { Unload(); }
    PluginSlot(const PluginSlot&) = delete;
    PluginSlot& operator=(const PluginSlot&) = delete;

    bool Loaded() const { return state == 0 && instance != nullptr; }
    bool IsBypassed() const { return instance && instance->bypassed(); }
    // The list name of the chain loader's last effect; "" unless loaded.
    std::string GetName() const { return state == 0 ? name : std::string(); }
    void Unload();
    int Prepare(const WAVEFORMATEX& format, int block);
    int Process(float* const* in, float* const* out, int n, int* outCount, float* const* scratch);

    int32_t state = -1;
    std::unique_ptr<PluginInstance> instance;
    std::string name;
};

// Two planes of ten times a block, room for plug-ins that give more than they take.
struct BufferPair {
    std::vector<float> left, right;
    float* planes[2] = {nullptr, nullptr};
    void Allocate(int block);
    void Free();
};

class PluginHost {
public:
    PluginHost();
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    PluginSlot& GetSlot(int slot) { return slots_[static_cast<std::size_t>(slot)]; }
    void SetRackBypass(int32_t flag) { rackBypass_ = flag; }
    std::recursive_mutex& Lock() { return lock_; }
    int32_t SampleRate() const { return sampleRate_; }
    int32_t RackBlockSize() const { return rackBlock_; }

    // Loaders: 1 loaded, unchanged or emptied ("None"); 0 refused or failed,
    // after a message.
    int LoadSlotPlugin(const std::string& path, const std::string& name, uint32_t rate, int slot, int32_t uniqueId);
    int LoadPreviewPlugin(const std::string& path, const std::string& name, uint32_t rate);
    int LoadChainPlugin(int kind, int position, int chain, const std::string& name, uint32_t rate);
    void UnloadChainAndPreviewSlots();

    void PrepareRackAndChains(const WAVEFORMATEX& format, int block);
    void PreparePreview(const WAVEFORMATEX& format, int block);
    // The first plug-in reads `in` in place and may write into it, as VST 2
    // allows: callers hand over a block they do not read afterwards.
    int ProcessRack(float* const* in, float* const* out, int* outCount, int n);
    int ProcessChain(float* const* in, float* const* out, int chain, int* outCount, int n);
    int ProcessPreview(float* const* in, float* const* out, int* outCount, int n);
    void StartRackProcessing();
    void StartPreviewProcessing();
    void SetPreviewTotalSamples(int64_t count);
    void ResetRackPlugins();
    void ResetRestorationChain();
    void ResetPreviewPlugin();
    int GetRackLatency();
    int GetChainSlotLatency(int position, int chain);
    void IdlePlugins();

    // State blocks of a slot's plug-in (the restoration chain's presets).
    int GetSlotStateSize(int slot);
    int SaveSlotState(int slot, uint8_t* buffer, std::size_t size);
    int LoadSlotState(int slot, const uint8_t* block, std::size_t length);
    int LoadChainSlotState(int chain, int position, const uint8_t* block, std::size_t length);

    // The plug-in list (its index is the Effects menu's command id - 38000)
    // and the files known not to be plug-ins; the UI thread's own.
    std::deque<PluginListEntry>& PluginList() { return pluginList_; }
    std::deque<std::string>& ExcludedList() { return excludedList_; }
    void LoadPluginList(const std::string& path);
    void SavePluginList(const std::string& path) const;
    void LoadExcludedList(const std::string& path);
    void SaveExcludedList(const std::string& path) const;
    // Set until a list file of layout 212 or later was read.
    int32_t staleListLayout = 1;
    // What the entries' group keys hold: 0 category names, 1 vendors.
    int32_t groupingMode = 0;

private:
    int MakeInstance(int slot, const PluginListEntry& entry, uint32_t rate);
    int RunStages(const int* stages, int k, float* const* in, float* const* last, float* const* other, int m,
                  float* const* scratch);

    std::deque<std::string> excludedList_;
    std::deque<PluginListEntry> pluginList_;
    int32_t rackBlock_ = 256;
    WAVEFORMATEX rackFormat_{};
    int32_t previewBlock_ = 256;
    WAVEFORMATEX previewFormat_{};
    std::recursive_mutex lock_;
    std::mutex idleLock_;
    BufferPair pairA_, pairB_, chainScratch_, previewScratch_, rackScratch_;
    int32_t rackBypass_ = 0;
    int32_t sampleRate_ = 44100;
    std::array<PluginSlot, kSlotCount> slots_;
};

// The one host; null before it is created and after it is gone.
PluginHost* GetPluginHost();
void SetPluginHost(PluginHost* host);
// Entry index of the global host's list into out (its otherGroup stays); 0
// when there is no such entry.
int GetPluginListEntry(int index, PluginListEntry* out);

// What the engine and the restoration chain reach the host through; the
// rate of the last preparation is the chain loader's.
namespace PluginHostFacade {
void PrepareRackAndChains(const WAVEFORMATEX& format, int block);
void PreparePreview(const WAVEFORMATEX& format, int block);
int LoadChainEffect(int position, const std::string& name);
} // namespace PluginHostFacade
int GetPreviewLatency();
int GetRestorationChainLatency();
int IsPreviewVariableIo();
int ProcessPreviewSlot(float* const* in, float* const* out, int* outCount, int n);
int ProcessRestorationChain(float* const* in, float* const* out, int* outCount, int n);
void PreviewSetTotalSamples(int64_t count);
void PreviewStartProcessing();
int GetChainSlotStateSize(int position);
int SaveChainSlotState(int position, uint8_t* buffer, std::size_t size);
// The state of the chain position's plug-in as a block (TakePluginState); empty with nothing loaded.
bool TakeChainSlotState(int position, std::vector<uint8_t>* out);
int LoadChainSlotState(int position, const uint8_t* block, std::size_t length);

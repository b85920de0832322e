// One opened class of a VST 3 module, driven as a VST 2 effect: its
// dispatcher answers the VST 2 opcodes, and it offers an effect record so a
// host that speaks only VST 2 can hold it. It reports back through the VST 2
// host callback it was given (automate, events, size window, update display,
// end edit).
#pragma once

#include "vst3host/VST3Editor.h"
#include "vst3host/Vst3EventList.h"
#include "vst3host/Vst3ParameterChanges.h"
#include "vst3host/Vst3ProcessBuffers.h"
#include "vst3host/Vst3UiTimer.h"
#include "vst3host/VstModule.h"

#include "base/source/fobject.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/ivsthostapplication.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/ivstunits.h"
#include "vst2/aeffect.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the handle sends to the host for output events: a count, a reserved
// word and 2048 pointers, each to its own 64-byte slot (a MIDI event, then
// bus index, sample offset and musical position).
struct Vst3OutputEventBuffer {
    static constexpr int kSlots = 2048;
    int32_t numEvents = 0;
    int32_t alignment = 0;
    intptr_t reserved = 0;
    VstEvent* events[kSlots] = {};
};

// Where one channel of a bus meets the host's pointers: the index of the
// host's pointer (-1 none), the process data's pointer for the channel and
// the bus's own buffer; planned for the host's latest buffers, the host's
// buffer and whether the plug-in works on it directly.
struct Vst3ChannelRoute {
    int32_t from;
    void** slot;
    float* own;
    float* host;
    bool handed;
};

struct Vst3ParamEntry {
    Steinberg::Vst::ParamID id;
    int32_t controllerIndex;
};

class VSTHandle : public Steinberg::FObject,
                  public Steinberg::Vst::IHostApplication,
                  public Steinberg::Vst::IComponentHandler,
                  public Steinberg::Vst::IUnitHandler,
                  public Steinberg::Vst::IComponentHandler2,
                  public Steinberg::Vst::IComponentHandler3,
                  public Steinberg::Vst::IContextMenuTarget {
public:
    explicit VSTHandle(std::string modulePath);
    ~VSTHandle() override;

    // Ends the plug-in and lets its module go. The plug-in holds references
    // to the handle while it is open, so owners close before they release.
    void Close();

    // 1 when a class of that name opened, 0 otherwise.
    friend int OpenVst3Class(VSTHandle* handle, const std::string& className, int sampleSize, uint32_t sampleRate,
                             audioMasterCallback host);
    std::string GetFactoryVendor() const;
    void UpdateHasEditor();
    // Loads the handle's module and keeps it; true when it has a factory.
    bool LoadModule();
    VstModule* module() const { return module_.get(); }

    // The effect record whose procedures reach this handle.
    AEffect* effect() { return &effect_; }
    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    float GetParameter(int32_t index);
    void SetParameter(int32_t index, float value, int32_t reserved = 0);
    void QueueParameterChange(Steinberg::Vst::ParamID id, double value, int32_t offset);

    // Processing.
    bool SetupProcessing();
    void SetSampleRate(float rate);
    void SetBlockSize(int32_t frames);
    void SetProcessPrecision(int32_t precision);
    void Resume();
    void Suspend();
    intptr_t StartProcessing();
    intptr_t StopProcessing();
    void SetProcessContext(Steinberg::Vst::ProcessContext* context);
    int32_t GetLatencySamples();
    void Vst3Process(float* const* inputs, float* const* outputs, int32_t frames);
    // The plug-in's own process call on the prepared buffers, for comparisons.
    Steinberg::tresult ProcessDirect(int32_t frames);
    intptr_t ProcessEvents(const VstEvents* events);
    int32_t GetChunk(void** data);
    intptr_t SetChunk(const void* data, int32_t size);
    bool SetSideChainEnabled(int32_t enabled);
    int32_t GetOutputChannelCount() const { return outputChannels_; }
    int32_t GetInputChannelCount() const { return inputChannels_; }
    bool HasAuxInput() const { return hasAuxInput_; }
    bool SetBypass(bool on, int32_t offset);

    // Parameters and programs.
    int32_t parameterCount() const { return static_cast<int32_t>(params_.size()); }
    int32_t programCount() const { return programCount_; }
    int32_t hasEditor() const { return hasEditor_; }
    void SetProgram(int32_t program, int32_t offset);
    int32_t GetProgram();
    bool GetProgramNameIndexed(int32_t index, char* text);
    void GetParameterName(int32_t index, char* text);
    void GetParameterLabel(int32_t index, char* text);
    void GetParameterDisplay(int32_t index, char* text);
    bool GetParameterProperties(int32_t index, VstParameterProperties* properties);
    bool CanBeAutomated(int32_t index);
    intptr_t CanDo(const char* text);
    bool GetOutputProperties(int32_t pin, VstPinProperties* properties);
    // Runs what the 50 ms timer runs.
    void onTimer();

    // Editor.
    void ResizeEditor(int32_t width, int32_t height);
    bool CanResizeEditor();
    VST3Editor* editorFrame() const { return editor_.get(); }

    // Presets.
    bool LoadPresetFile(const std::string& path);
    bool LoadPresetByIndex(int32_t index);
    bool SelectPreset(int32_t index);
    void GetPresetPath(std::string* text, int32_t index) const;
    bool SavePresetFile(const std::string& path);
    void AddPresetPath(const std::string& path);
    void AddMatchingPresets(const std::string& folder);
    const std::vector<std::string>& presetList() const { return presets_; }
    int32_t currentPreset() const { return currentPreset_; }
    // The preset browser marks its pick before loading it.
    void SetCurrentPreset(int32_t index) { currentPreset_ = index; }
    // The 32-character class id a preset of this class carries.
    std::string ClassIdText() const;

    // Context menu items the plug-in and the host put in the last menu.
    struct MenuEntry {
        Steinberg::Vst::IContextMenuItem item;
        Steinberg::Vst::IContextMenuTarget* target;
    };
    std::vector<MenuEntry>& menuEntries() { return menu_; }

    const Steinberg::PClassInfo2& classInfo() const { return classInfo_; }
    Steinberg::Vst::IComponent* component() const { return component_; }
    Steinberg::Vst::IEditController* controller() const { return controller_; }
    Steinberg::Vst::IAudioProcessor* processor() const { return processor_; }
    uint64_t mainOutputBusMask() const { return mainOutputMask_; }
    uint64_t mainInputBusMask() const { return mainInputMask_; }
    uint64_t sideChainBusMask() const { return sideChainMask_; }
    bool instrument() const { return instrument_; }
    Vst3OutputEventBuffer* outputEventBuffer() const { return outputBuffer_.get(); }

    // IHostApplication
    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;
    // IComponentHandler
    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;
    // IUnitHandler
    Steinberg::tresult PLUGIN_API notifyUnitSelection(Steinberg::Vst::UnitID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API notifyProgramListChange(Steinberg::Vst::ProgramListID list,
                                                          Steinberg::int32 program) override;
    // IComponentHandler2
    Steinberg::tresult PLUGIN_API setDirty(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API requestOpenEditor(Steinberg::FIDString) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API startGroupEdit() override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API finishGroupEdit() override { return Steinberg::kResultOk; }
    // IComponentHandler3
    Steinberg::Vst::IContextMenu* PLUGIN_API createContextMenu(Steinberg::IPlugView* view,
                                                                const Steinberg::Vst::ParamID* id) override;
    // IContextMenuTarget
    Steinberg::tresult PLUGIN_API executeMenuItem(Steinberg::int32) override { return Steinberg::kResultFalse; }

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    REFCOUNT_METHODS(FObject)
    OBJ_METHODS(VSTHandle, FObject)

private:
    // The effect record's process entry, beside the block path it runs.
    static void EffectProcess(AEffect* effect, float** inputs, float** outputs, int32_t frames);
    void Notify(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
    bool FindClass(const std::string& className);
    bool OpenController();
    void CountPrograms();
    void ListPresetFolders();
    void BuildParameterTable();
    bool GetProgramListForChannel(int32_t bus, int32_t channel, Steinberg::Vst::UnitID* unit,
                                  Steinberg::Vst::ProgramListID* list);
    void GetUnitPath(Steinberg::Vst::UnitID unit, std::u16string* path);
    int32_t GetChannelProgram(int32_t bus, int32_t channel);
    int32_t GetGlobalProgram();
    int32_t EventInputBusCount() const;
    void SetupBusesAndEvents();
    void FindMainOutputBus();
    void ConfigureBuses();
    void ConfigureInstrumentBuses();
    void ConfigureEffectBuses();
    void BuildMidiMapping();
    void PrepareBuffers();
    void PlanProcessData();
    void BuildRoutes();
    bool SamePointers(float* const* inputs, float* const* outputs) const;
    void RunBlock(float* const* inputs, float* const* outputs, int32_t frames);
    bool GetReady(float* const* inputs, float* const* outputs, int32_t frames);
    void PlanBuffers(float* const* inputs, float* const* outputs, int32_t frames);
    void HandBuffers();
    void TakeBuffersBack();
    void CopyInputs();
    void CopyOutputs();
    void TakeOutputs();
    void ConvertMidiEvent(const VstMidiEvent& event, int32_t bus, double position);
    void SendOutputEvents();

    std::string modulePath_;
    int32_t loaded_ = 0;
    audioMasterCallback host_ = nullptr;
    AEffect effect_{};
    Steinberg::IPtr<VstModule> module_;
    Steinberg::Vst::IComponent* component_ = nullptr;
    Steinberg::Vst::IEditController* controller_ = nullptr;
    Steinberg::Vst::IAudioProcessor* processor_ = nullptr;
    Steinberg::Vst::IUnitInfo* unitInfo_ = nullptr;
    Steinberg::Vst::IMidiMapping* midiMapping_ = nullptr;
    bool connected_ = false;
    Steinberg::PClassInfo2 classInfo_{};
    std::unique_ptr<VST3Editor> editor_;
    Vst3UiTimer timer_;
    int32_t hasEditor_ = 0;

    // Processing state.
    float sampleRate_ = 44100.0f;
    int32_t maxBlock_ = 4096;
    int32_t sampleSize_ = 0;
    bool active64_ = false;
    bool processing_ = false;
    bool active_ = false;
    Vst3ProcessBuffers buffers_;
    std::vector<Vst3ChannelRoute> inputRoutes_; // built with the buses and buffers
    std::vector<Vst3ChannelRoute> outputRoutes_;
    int32_t plannedFrames_ = -1; // the host's block length the routes were planned for; -1 none
    // The host's pointers they were planned for: inputs, then outputs.
    std::vector<float*> plannedPointers_;
    int32_t plannedInputCount_ = 0;
    int32_t plannedOutputCount_ = 0;
    int32_t readyFrames_ = -1; // the length the process data is ready for with the planned pointers; -1 not ready
    bool buffersHanded_ = false;
    bool copiesInputs_ = false;
    bool copiesOutputs_ = false;
    Steinberg::Vst::ProcessContext* processContext_ = nullptr;
    // Handed over until the host sets one: playing at 120 in 4/4 from 0.
    Steinberg::Vst::ProcessContext ownContext_{};
    uint64_t mainInputMask_ = ~uint64_t{0};
    uint64_t mainOutputMask_ = 0;
    uint64_t sideChainMask_ = ~uint64_t{0};
    int32_t sideChainEnabled_ = 1;
    bool hasAuxInput_ = false;
    bool instrument_ = false;
    bool hasEventInput_ = false;
    bool hasEventOutput_ = false;
    int32_t inputChannels_ = 0;
    int32_t outputChannels_ = 0;
    int32_t totalMainOutputChannels_ = 0;
    int32_t sideChainChannels_ = 0;
    std::vector<std::pair<int32_t, int32_t>> outputPins_;
    Vst3ChangeTransfer toProcessor_;
    Vst3ChangeTransfer fromProcessor_;
    Vst3ChangeTransfer toController_;
    Vst3ParameterChanges inputChanges_;
    Vst3ParameterChanges outputChanges_;
    Vst3EventList inputEvents_{0}; // room only with an event bus
    Vst3EventList outputEvents_{0};
    std::unique_ptr<Vst3OutputEventBuffer> outputBuffer_;
    std::vector<std::array<uint8_t, 64>> outputSlots_;
    std::vector<std::vector<Steinberg::Vst::ParamID>> midiTables_; // bus: 16 x 130
    std::vector<uint8_t> chunk_;

    // Parameters and programs.
    std::vector<Vst3ParamEntry> params_;
    std::map<Steinberg::Vst::ParamID, int32_t> idToIndex_;
    std::map<Steinberg::Vst::ParamID, Steinberg::Vst::ParameterInfo> programParamInfo_;
    int64_t bypassId_ = -1;
    int64_t programId_ = -1;
    int32_t programSteps_ = 1;
    int32_t programCount_ = 0;
    std::mutex programLock_;
    std::vector<int32_t> programCache_;
    std::atomic<int32_t> programChanged_{0};
    std::vector<std::vector<int64_t>> channelProgramParams_; // bus: 16 ids, -1 none

    std::vector<std::string> presets_;
    int32_t currentPreset_ = -1;
    std::vector<MenuEntry> menu_;
};

int OpenVst3Class(VSTHandle* handle, const std::string& className, int sampleSize, uint32_t sampleRate,
                  audioMasterCallback host);

// The folder roots preset lists are looked for under, in order.
std::vector<std::string> Vst3PresetRoots();
// Every preset of the handle's class in the folder and all its sub-folders,
// breadth first; a folder reached again through a link is walked once.
void ListVst3Presets(VSTHandle* handle, const std::string& folder);

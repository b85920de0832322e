#include "pluginhost/HostCallbacks.h"

#include "pluginhost/EditorWindows.h"
#include "pluginhost/PluginHost.h"
#include "pluginhost/PluginInstance.h"

#include "winui/afxwin.h"

#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

int32_t CurrentSubPluginId = -1;
std::string LastPluginFolder;
std::atomic<int32_t> EditorTempo{12000};

namespace {

constexpr int32_t kHostVersion = 2400;
constexpr int32_t kHostVendorVersion = 7;
constexpr int32_t kNoEffectId = 0x4E6F4566; // 'NoEf'
constexpr int32_t kStSSId = 0x53745353;     // 'StSS'

VstTimeInfo HostTimeInfo{};

const char* const kCanDo[] = {"supportShell",  "shellCategory",    "sendVstTimeInfo",
                              "sendVstEvents", "sendVstMidiEvent", "acceptIOChanges"};

PluginInstance* InstanceOf(AEffect* effect)
{
    return effect ? reinterpret_cast<PluginInstance*>(effect->resvd1) : nullptr;
}

// The rate the plug-in really runs at once one was applied; the host's own
// before (a plug-in asking during its load hears the host's rate).
double RateFor(const PluginInstance* instance)
{
    if (instance && instance->sampleRate() != 0xFFFFFFFFu)
        return instance->sampleRate();
    const PluginHost* host = GetPluginHost();
    return host ? host->SampleRate() : 44100;
}

std::mutex LostLock;
std::vector<std::string> LostPlugins;

void TellPluginLost(const std::string& name)
{
    {
        const std::lock_guard<std::mutex> hold(LostLock);
        LostPlugins.push_back(name);
    }
    CWnd* main = AfxGetMainWnd();
    if (main && main->m_hWnd)
        ::PostMessage(main->m_hWnd, kPluginLostMessage, 0, 0);
}

BridgeStartWaitHook StartWaitHook;
std::thread::id StartWaitThread;

void BridgeStartWaiting(bool over, intptr_t waitedMs)
{
    if (StartWaitHook && std::this_thread::get_id() == StartWaitThread)
        StartWaitHook(over, static_cast<int>(waitedMs));
}

} // namespace

void SetBridgeStartWaitHook(BridgeStartWaitHook hook)
{
    StartWaitHook = std::move(hook);
    StartWaitThread = std::this_thread::get_id();
}

std::vector<std::string> TakeLostPlugins()
{
    const std::lock_guard<std::mutex> hold(LostLock);
    return std::exchange(LostPlugins, {});
}

intptr_t PluginHostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float)
{
    PluginInstance* instance = InstanceOf(effect);
    switch (opcode) {
    case audioMasterVersion:
        return kHostVersion;
    case audioMasterCurrentId:
        if (instance)
            return instance->shellSubId() != -1 ? instance->shellSubId() : effect->uniqueID;
        return CurrentSubPluginId != -1 ? CurrentSubPluginId : 0;
    case audioMasterIdle:
        if (effect && instance && instance->editorOpen)
            instance->Dispatch(effEditIdle);
        return 1;
    case audioMasterPinConnected:
        return instance && !instance->instrument() && index != instance->stereoLeft && index != instance->stereoRight
                   ? 1
                   : 0;
    case audioMasterGetTime:
        HostTimeInfo.sampleRate = RateFor(instance);
        HostTimeInfo.tempo = EditorTempo.load() / 100.0;
        HostTimeInfo.timeSigNumerator = 4;
        HostTimeInfo.timeSigDenominator = 4;
        HostTimeInfo.flags = kVstTempoValid | kVstTimeSigValid;
        return reinterpret_cast<intptr_t>(&HostTimeInfo);
    case audioMasterTempoAt:
        return static_cast<intptr_t>(EditorTempo.load()) * 100;
    case audioMasterGetNumAutomatableParameters:
        return 16384;
    case audioMasterGetParameterQuantization:
        return 1;
    case audioMasterNeedIdle:
        if (effect && effect->uniqueID != kNoEffectId && effect->uniqueID != kStSSId)
            effect->dispatcher(effect, effIdle, 0, 0, nullptr, 0.0f);
        return 1;
    case audioMasterSizeWindow:
        if (!instance || !instance->editorOpen || !GetPluginEditorWindows())
            return 0;
        return GetPluginEditorWindows()->Resize(instance, index, static_cast<int>(value)) ? 1 : 0;
    case audioMasterGetSampleRate:
        return static_cast<intptr_t>(RateFor(instance));
    case audioMasterGetCurrentProcessLevel:
        return 2;
    case audioMasterGetAutomationState:
        return 4;
    case audioMasterGetVendorString:
        if (ptr)
            std::strcpy(static_cast<char*>(ptr), "Brannox");
        return 1;
    case audioMasterGetVendorVersion:
        return kHostVendorVersion;
    case audioMasterCanDo:
        if (!ptr)
            return 0;
        for (const char* text : kCanDo)
            if (std::strcmp(static_cast<const char*>(ptr), text) == 0)
                return 1;
        return 0;
    case audioMasterGetLanguage:
        return 1;
    case audioMasterGetDirectory:
        if (!effect)
            return 0;
        return reinterpret_cast<intptr_t>(instance ? instance->pluginFolder().c_str() : LastPluginFolder.c_str());
    case audioMasterUpdateDisplay:
        if (!effect || !instance)
            return 0;
        if (instance->editorOpen)
            instance->Dispatch(effEditIdle);
        ++instance->displayChangeCount;
        return 1;
    case kBridgeEditorClosed:
        BridgedEditorClosed(instance, index);
        return 0;
    case kBridgePreviewSwitch:
    case kBridgeIsPreviewing:
    case kBridgeApplySwitch:
    case kBridgeCloseSwitch:
        if (!instance || !GetPluginEditorWindows())
            return 0;
        return GetPluginEditorWindows()->BridgeSwitch(instance, opcode);
    case kBridgeBypassSwitch:
        if (instance)
            instance->SetBypass(static_cast<int32_t>(value));
        return 0;
    case kBridgeAlive:
        return 1;
    case kBridgeLost:
        // Any thread may meet the loss; the user hears of it on the UI thread.
        if (instance)
            TellPluginLost(instance->listName.empty() ? instance->moduleName() : instance->listName);
        return 0;
    case kBridgeStartWait:
        BridgeStartWaiting(index == 1, value);
        return 0;
    case kBridgeForwardKey:
        // The frame's key handling for the bridge's editor comes with the editor windows.
        return 1;
    default:
        return 0;
    }
}

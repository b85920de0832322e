// The three loaders: a rack slot, the preview slot and a slot of the
// restoration chain. Each first tests the rates some plug-ins cannot run at,
// empties the slot, then opens the plug-in behind the slot's ready flag.
#include "pluginhost/PluginHost.h"

#include "pluginhost/EditorWindows.h"
#include "pluginhost/ModuleFiles.h"

#include "HostMessages.h"
#include "resource_pluginhost.h"

#include <strings.h>

namespace {

// The editor goes before the host lock is taken: an effect dialog that
// closes stops its preview, and the preview's worker waits for that lock.
void CloseEditorOf(PluginSlot& slot)
{
    if (slot.instance)
        ClosePluginEditor(slot.instance.get());
}

const char* const kBuiltinKeywords[] = {"KavlenEQ",  "KavlenLimiter", "KavlenReverb",
                                        "DE-BUZZER", "DE-CLICKER",    "DE-NOISER"};
const char* const kHighRateBuiltins[] = {"KavlenReverb", "DE-BUZZER", "DE-CLICKER", "DE-NOISER"};
// The maker's own effect modules that cannot run above 192 kHz; the first
// two of them neither below 22050 Hz.
const char* const kMakerModules[] = {
    "PitchTime/PitchShift.so",      "PitchTime/TimeComp.so",       "Reverb/Reverb.so",
    "Reverb/IRReverb.so",           "Dynamics/Distortion.so",      "Dynamics/Compressor.so",
    "Dynamics/NoiseGate.so",        "Modulation/AutoPan.so",       "Modulation/Chorus.so",
    "Delay/Delay.so",               "PitchTime/PitchTime.so",      "PitchTime/PitchTimeFormant.so",
    "PitchTime/PitchTimeVocal.so",  "PitchTime/PitchTimeDrums.so", "PitchTime/PitchTimeMix.so",
};
constexpr int kLowRateModules = 2;
const char* const kPitchTimeName = "PitchTime";

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

bool ContainsAny(const std::string& text, const char* const* parts, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (Contains(text, parts[i]))
            return true;
    return false;
}

bool SameNoCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// True (after its message) when a rate rule refuses the load.
bool RateRefused(const std::string& path, const std::string& name, uint32_t rate, const std::string& builtinText)
{
    if (name == kPitchTimeName && rate < 44100) {
        ShowRateLimitMessage(IDS_PLUGIN_RATE_TOO_LOW, 44100);
        return true;
    }
    if (ContainsAny(path, kMakerModules, std::size(kMakerModules)) && rate > 192000) {
        ShowRateLimitMessage(IDS_PLUGIN_RATE_TOO_HIGH, 192000);
        return true;
    }
    if (ContainsAny(path, kMakerModules, kLowRateModules) && rate < 22050) {
        ShowRateLimitMessage(IDS_PLUGIN_RATE_TOO_LOW, 22050);
        return true;
    }
    if (ContainsAny(builtinText, kBuiltinKeywords, std::size(kBuiltinKeywords)) && rate < 44100) {
        ShowRateLimitMessage(IDS_PLUGIN_RATE_TOO_LOW, 44100);
        return true;
    }
    if (ContainsAny(name, kHighRateBuiltins, std::size(kHighRateBuiltins)) && rate > 192000) {
        ShowRateLimitMessage(IDS_PLUGIN_RATE_TOO_HIGH, 192000);
        return true;
    }
    return false;
}

bool Holds(const PluginSlot& slot, const std::string& path, const std::string& name)
{
    return slot.Loaded() && SameNoCase(slot.instance->path(), path) && SameNoCase(slot.instance->listName, name);
}

} // namespace

int PluginHost::MakeInstance(int slot, const PluginListEntry& entry, uint32_t rate)
{
    PluginSlot& target = GetSlot(slot);
    PluginInstance* instance = nullptr;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        target.instance = std::make_unique<PluginInstance>(this);
        target.state = 0;
        instance = target.instance.get();
        instance->SetReady(false);
    }
    instance->presetFolder = entry.path.substr(0, entry.path.rfind('/') + 1);
    int opened = -3;
    if (ContainsAny(entry.path, kBuiltinKeywords, std::size(kBuiltinKeywords)))
        opened = instance->LoadBuiltinEffect(entry.path);
    else if (entry.isVst3)
        opened = instance->LoadVst3(entry.path, entry.name, rate);
    else
        opened = instance->LoadForSlot(entry.path, entry.shellId, slot == kPreviewSlot ? 1 : 0);
    if (opened != 0 || instance->instrument())
        return 0;
    instance->editorSlotIndex = slot == kPreviewSlot ? -1 : slot;
    instance->listName = entry.name;
    instance->SetRateAndBlock(rate, rackBlock_);
    instance->variableIo = entry.isVst3 ? 0 : static_cast<int32_t>(instance->Dispatch(effProcessVarIo));
    if (slot < kRackSlots && !ContainsAny(entry.path, kBuiltinKeywords, std::size(kBuiltinKeywords))) {
        // Through the bridge no chunk may mean one too large to carry: it is
        // refused with a message when taken, not left out without a word.
        void* data = nullptr;
        const bool chunk = entry.isVst3 || (instance->ProgramsAreChunks() &&
                                            (instance->bridged() || (instance->Dispatch(effGetChunk, 0, 0, &data) != 0 &&
                                                                     data != nullptr)));
        instance->chunkStateOk = chunk ? 1 : 0;
    }
    std::lock_guard<std::recursive_mutex> hold(lock_);
    instance->SetBypass(0);
    instance->SetReady(true);
    return 1;
}

int PluginHost::LoadPreviewPlugin(const std::string& path, const std::string& name, uint32_t rate)
{
    if (RateRefused(path, name, rate, path))
        return 0;
    if (Holds(GetSlot(kPreviewSlot), path, name))
        return 1;
    CloseEditorOf(GetSlot(kPreviewSlot));
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        GetSlot(kPreviewSlot).Unload();
    }
    if (path == "None")
        return 1;
    for (const PluginListEntry& entry : pluginList_) {
        if (!SameNoCase(entry.path, path) || !SameNoCase(entry.name, name))
            continue;
        const PluginListEntry chosen = entry;
        if (MakeInstance(kPreviewSlot, chosen, rate))
            return 1;
        break;
    }
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        GetSlot(kPreviewSlot).Unload();
    }
    ShowLoadFailedMessage(path);
    return 0;
}

int PluginHost::LoadSlotPlugin(const std::string& path, const std::string& name, uint32_t rate, int slot,
                               int32_t uniqueId)
{
    if (slot < 0 || slot >= kRackSlots)
        return 0;
    if (RateRefused(path, name, rate, name))
        return 0;
    if (!Holds(GetSlot(slot), path, name))
        CloseEditorOf(GetSlot(slot));
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        if (Holds(GetSlot(slot), path, name))
            return 1;
        GetSlot(slot).Unload();
        if (path == "None")
            return 1;
    }
    const bool hasFolder = !path.empty() && path[0] == '/';
    const std::string fileName = ModuleNameOf(path);
    std::string wanted = path;
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 2 && hasFolder)
            wanted = fileName;
        const std::string wantedName = name.empty() ? fileName : name;
        const bool byPath = pass == 1 && hasFolder;
        for (const PluginListEntry& entry : pluginList_) {
            const std::string& key = byPath ? entry.path : entry.name;
            if (!SameNoCase(key, wanted) || !SameNoCase(entry.name, wantedName))
                continue;
            if (pass == 2 && uniqueId != -1 && entry.uniqueId != -1 && entry.uniqueId != uniqueId)
                continue;
            const PluginListEntry chosen = entry;
            if (MakeInstance(slot, chosen, rate))
                return 1;
            break;
        }
        std::lock_guard<std::recursive_mutex> hold(lock_);
        GetSlot(slot).Unload();
    }
    ShowLoadFailedMessage(wanted);
    return 0;
}

int PluginHost::LoadChainPlugin(int, int position, int chain, const std::string& name, uint32_t rate)
{
    if (rate > 192000) {
        ShowRateLimitMessage(IDS_PLUGIN_RATE_TOO_HIGH, 192000);
        return 0;
    }
    const int slotNumber = kFirstChainSlot + 4 * chain + position;
    PluginSlot& slot = GetSlot(slotNumber);
    if (slot.Loaded() && SameNoCase(slot.instance->listName, name))
        return 1;
    CloseEditorOf(slot);
    std::unique_lock<std::recursive_mutex> hold(lock_);
    slot.Unload();
    if (name == "None")
        return 1;
    slot.instance = std::make_unique<PluginInstance>(this);
    slot.state = 0;
    PluginInstance& instance = *slot.instance;
    if (instance.LoadBuiltinEffect(name) == 0 && !instance.instrument()) {
        slot.name = name;
        instance.listName = name;
        instance.SetRateAndBlock(rate, rackBlock_);
        instance.SetBypass(0);
        instance.SetReady(true);
        return 1;
    }
    slot.Unload();
    hold.unlock();
    ShowLoadFailedMessage(name);
    return 0;
}

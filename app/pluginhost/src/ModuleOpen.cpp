// Opening a plug-in module into an instance: a native module in process, a
// module that does not load in process through the bridge library, and the
// effects compiled into the program through their entry functions.
#include "pluginhost/PluginInstance.h"

#include "pluginhost/BridgeLibrary.h"
#include "pluginhost/HostCallbacks.h"
#include "pluginhost/ModuleFiles.h"

#include "eqreverb/EQReverbEntries.h"
#include "restoration/RestorationEntries.h"

#include <cstring>
#include <dlfcn.h>

namespace {

VstPluginEntry FindEntry(void* module)
{
    void* entry = dlsym(module, "VSTPluginMain");
    if (!entry)
        entry = dlsym(module, "main");
    return reinterpret_cast<VstPluginEntry>(entry);
}

// The built-in effects by the keyword their name or virtual path holds; the
// first keyword found in this order picks the entry.
struct BuiltinEntry {
    const char* keyword;
    VstPluginEntry entry;
};
const BuiltinEntry kBuiltinEntries[] = {
    {"DE-BUZZER", DeBuzzer_VSTEntry}, {"DE-CLICKER", DeClicker_VSTEntry},   {"DE-NOISER", DeNoiser_VSTEntry},
    {"KavlenEQ", EQ_VSTEntry},        {"KavlenLimiter", Limiter_VSTEntry}, {"KavlenReverb", Reverb_VSTEntry},
};

VstPluginEntry FindBuiltinEntry(const std::string& text)
{
    for (const BuiltinEntry& builtin : kBuiltinEntries)
        if (text.find(builtin.keyword) != std::string::npos)
            return builtin.entry;
    return nullptr;
}

} // namespace

void PluginInstance::FindStereoPair()
{
    outputCount_ = effect_->numOutputs != 0 ? effect_->numOutputs : 2;
    for (int32_t i = 0; i < effect_->numOutputs; ++i) {
        VstPinProperties pin{};
        if (Dispatch(effGetOutputProperties, i, i, &pin) != 0 && (pin.flags & kVstPinIsStereo) != 0) {
            // A pair needs both pins.
            if (i + 1 < effect_->numOutputs) {
                stereoLeft = i;
                stereoRight = i + 1;
            }
            return;
        }
    }
}

void PluginInstance::Finish(const std::string& path)
{
    uniqueId_ = effect_->uniqueID;
    char vendor[256] = {};
    vendor_ = Dispatch(effGetVendorString, 0, 0, vendor) != 0 ? std::string(vendor, strnlen(vendor, 255)) : "";
    vendorVersion_ = static_cast<int32_t>(Dispatch(effGetVendorVersion));
    instrument_ = (effect_->flags & effFlagsIsSynth) != 0;
    path_ = path;
    loaded_ = true;
    vstVersion_ = static_cast<int32_t>(Dispatch(effGetVstVersion));
    inputCount_ = effect_->numInputs;
    SetOpen(true);
}

int PluginInstance::LoadForSlot(const std::string& path, int32_t shellSubId, int modal)
{
    LastPluginFolder = FolderOf(path);
    CurrentSubPluginId = -1;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return LoadBridged(path, shellSubId, modal);
    const VstPluginEntry entry = FindEntry(module);
    if (!entry) {
        dlclose(module);
        loaded_ = false;
        return -2;
    }
    CurrentSubPluginId = shellSubId;
    shellSubId_ = shellSubId;
    AEffect* effect = entry(PluginHostCallback);
    if (!effect || effect->magic != kEffectMagic) {
        dlclose(module);
        loaded_ = false;
        return -3;
    }
    module_ = module;
    effect_ = effect;
    FindStereoPair();
    pluginFolder_ = FolderOf(path);
    effect_->resvd1 = reinterpret_cast<intptr_t>(this);
    Dispatch(effOpen);
    Dispatch(effSetProgram, 0, 0);
    moduleName_ = ModuleNameOf(path);
    Finish(path);
    return 0;
}

int PluginInstance::LoadBridged(const std::string& path, int32_t shellSubId, int modal)
{
    CurrentSubPluginId = -1;
    void* library = dlopen(BridgeLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return -1;
    bridged_ = true;
    const VstPluginEntry entry = FindEntry(library);
    using SetTextProc = void (*)(void*, const char*);
    using SetNumberProc = void (*)(void*, int32_t);
    const auto setRealDll = reinterpret_cast<SetTextProc>(dlsym(library, "SetRealDll"));
    const auto setThredNumber = reinterpret_cast<SetNumberProc>(dlsym(library, "SetThredNumber"));
    if (!entry || !setRealDll || !setThredNumber) {
        dlclose(library);
        bridged_ = false;
        loaded_ = false;
        return -2;
    }
    CurrentSubPluginId = shellSubId;
    shellSubId_ = shellSubId;
    pluginFolder_ = FolderOf(path);
    AEffect* effect = entry(PluginHostCallback);
    if (!effect || effect->magic != kEffectMagic) {
        dlclose(library);
        bridged_ = false;
        loaded_ = false;
        return -3;
    }
    bridgeNumber_ = BridgeInstanceNumber;
    effect->resvd1 = reinterpret_cast<intptr_t>(this);
    setRealDll(effect->object, path.c_str());
    const int32_t number = BridgeInstanceNumber++;
    setThredNumber(effect->object, number * 65536 + 65535);
    if (effect->dispatcher(effect, effVendorSpecific, 0, modal, nullptr, 0.0f) != 0) {
        // The record is the library's: its close releases it before the library goes.
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        dlclose(library);
        bridged_ = false;
        loaded_ = false;
        return -3;
    }
    module_ = library;
    effect_ = effect;
    inputCount_ = effect_->numInputs;
    uniqueId_ = effect_->uniqueID;
    Dispatch(effSetProgram, 0, 0);
    moduleName_ = ModuleNameOf(path);
    FindStereoPair();
    Finish(path);
    return 0;
}

int PluginInstance::LoadBuiltinEffect(const std::string& nameOrPath)
{
    const VstPluginEntry entry = FindBuiltinEntry(nameOrPath);
    AEffect* effect = entry ? entry(PluginHostCallback) : nullptr;
    if (!effect || effect->magic != kEffectMagic) {
        effect_ = nullptr;
        loaded_ = false;
        return -3;
    }
    effect_ = effect;
    FindStereoPair();
    effect_->resvd1 = reinterpret_cast<intptr_t>(this);
    Dispatch(effOpen);
    moduleName_ = ModuleNameOf(nameOrPath);
    Finish(nameOrPath);
    shellSubId_ = -1;
    return 0;
}

// Opening a plug-in module into an instance: a native module in process, a
// module that does not load in process through the bridge library, and the
// effects compiled into the program through their entry functions.
#include "pluginhost/PluginInstance.h"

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

// The bridge library and its process land with the bridge; until then a
// module that does not load in process is refused as "bridge library missing".
int PluginInstance::LoadBridged(const std::string&, int32_t, int)
{
    CurrentSubPluginId = -1;
    return -1;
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

#include "BridgedPlugin.h"

#include "bridge/Blocks.h"

#include <algorithm>
#include <cctype>
#include <dlfcn.h>

namespace bridge {

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

VstPluginEntry FindEntry(void* module)
{
    void* entry = dlsym(module, "VSTPluginMain");
    if (!entry)
        entry = dlsym(module, "main");
    return reinterpret_cast<VstPluginEntry>(entry);
}

} // namespace

std::string ModuleNameOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

bool ClosesOnUnload(const std::string& name)
{
    const std::string lower = Lower(name);
    for (const char* prefix : {"absynth 2", "absynth 3", "proteusx", "emulatorx", "dsk"})
        if (lower.rfind(prefix, 0) == 0)
            return false;
    return lower != "absynth" && lower != "saxlab" && lower != "pantheon";
}

int32_t BridgedPlugin::Load(const std::string& path, audioMasterCallback host)
{
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return -1;
    const VstPluginEntry entry = FindEntry(module);
    if (!entry) {
        dlclose(module);
        return -2;
    }
    AEffect* effect = entry(host);
    if (!effect || effect->magic != kEffectMagic) {
        dlclose(module);
        return -3;
    }
    module_ = module;
    effect_ = effect;
    effect_->resvd1 = reinterpret_cast<intptr_t>(this);
    effect_->dispatcher(effect_, effOpen, 0, 0, nullptr, 0.0f);
    name_ = ModuleNameOf(path);
    loaded_ = true;
    opened_ = true;
    return 0;
}

void BridgedPlugin::Unload()
{
    if (!loaded_)
        return;
    loaded_ = false;
    if (opened_) {
        effect_->dispatcher(effect_, effStopProcess, 0, 0, nullptr, 0.0f);
        effect_->dispatcher(effect_, effMainsChanged, 0, 0, nullptr, 0.0f);
    }
    if (ClosesOnUnload(name_))
        effect_->dispatcher(effect_, effClose, 0, 0, nullptr, 0.0f);
    opened_ = false;
    effect_ = nullptr;
    dlclose(module_);
    module_ = nullptr;
}

} // namespace bridge

// Opening a class of a VST 3 module into an instance: the handle's effect
// record takes the place of a module's, so the instance drives it as any
// other plug-in.
#include "pluginhost/PluginInstance.h"

#include "pluginhost/HostCallbacks.h"
#include "pluginhost/ModuleFiles.h"

#include "vst3host/VSTHandle.h"

#include <cstring>

void PluginInstance::ReleaseVst3()
{
    if (vst3_) {
        vst3_->Close();
        vst3_->release();
    }
    vst3_ = nullptr;
}

int PluginInstance::LoadVst3(const std::string& path, const std::string& className, uint32_t rate)
{
    auto* handle = new VSTHandle(path);
    pluginFolder_ = FolderOf(path);
    // The handle reports while it opens: the callback finds this instance.
    handle->effect()->resvd1 = reinterpret_cast<intptr_t>(this);
    if (!OpenVst3Class(handle, className, 0, rate, PluginHostCallback)) {
        handle->Close();
        handle->release();
        loaded_ = false;
        return -3;
    }
    vst3_ = handle;
    effect_ = handle->effect();
    const Steinberg::PClassInfo2& info = handle->classInfo();
    uniqueId_ = info.cardinality;
    moduleName_ = ModuleNameOf(path);
    vendor_ = std::string(info.vendor, strnlen(info.vendor, sizeof info.vendor));
    instrument_ = std::strstr(info.subCategories, "Instrument") != nullptr;
    path_ = path;
    loaded_ = true;
    vstVersion_ = 3;
    const std::string factoryVendor = handle->GetFactoryVendor();
    presetFolder = Vst3PresetRoots().front() + (factoryVendor.empty() ? "" : factoryVendor + "/") + className;
    handle->UpdateHasEditor();
    handle->SetProcessPrecision(0);
    handle->SetBypass(false, 0);
    if (handle->HasAuxInput())
        handle->SetSideChainEnabled(0);
    outputCount_ = handle->GetOutputChannelCount() != 0 ? handle->GetOutputChannelCount() : 2;
    inputCount_ = handle->GetInputChannelCount();
    SetOpen(true);
    return 0;
}

#include "pluginhost/PluginInstance.h"

#include "pluginhost/PluginHost.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <strings.h>

PluginInstance::PluginInstance(PluginHost* host) : host_(host) {}

PluginInstance::~PluginInstance()
{
    Unload();
}

intptr_t PluginInstance::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt)
{
    return effect_ ? effect_->dispatcher(effect_, opcode, index, value, ptr, opt) : 0;
}

bool PluginInstance::BridgeLost()
{
    // The bridge library answers this itself, without its process.
    constexpr int32_t kBridgeLostQuery = 254;
    return bridged_ && Dispatch(effVendorSpecific, kBridgeLostQuery) != 0;
}

bool PluginInstance::Ready() const
{
    return ready_.load(std::memory_order_acquire);
}

void PluginInstance::SetReady(bool ready)
{
    ready_.store(ready, std::memory_order_release);
}

void PluginInstance::SetOpen(bool open)
{
    std::lock_guard<std::mutex> hold(lock_);
    open_ = open;
}

void PluginInstance::SetRateAndBlock(uint32_t rate, int32_t block)
{
    if (!loaded_)
        return;
    sampleRate_ = rate;
    blockSize_ = block;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (open_)
            Dispatch(effStopProcess);
    }
    // This maker's plug-ins must not be switched off around a rate change.
    const bool cycleMains = strcasecmp(vendor_.c_str(), "Output") != 0;
    if (cycleMains)
        Dispatch(effMainsChanged, 0, 0);
    Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
    Dispatch(effSetBlockSize, 0, block);
    if (cycleMains)
        Dispatch(effMainsChanged, 0, 1);
    std::lock_guard<std::mutex> hold(lock_);
    if (open_)
        Dispatch(effStartProcess);
    SizeDelayLine(Latency());
}

void PluginInstance::Prepare(uint32_t rate, int32_t block)
{
    if (rate != sampleRate_ || block != blockSize_) {
        Dispatch(effMainsChanged, 0, 0);
        Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
        sampleRate_ = rate;
        Dispatch(effSetBlockSize, 0, block);
        blockSize_ = block;
        Dispatch(effMainsChanged, 0, 1);
    }
    SizeDelayLine(Latency());
}

void PluginInstance::SizeDelayLine(int32_t length)
{
    length = std::max(length, 0);
    if (length != delayLength_) {
        delayLength_ = length;
        for (auto& ring : delayRing_)
            ring.assign(static_cast<std::size_t>(length), 0.0f);
    }
    delayPosition_ = 0;
}

void PluginInstance::ClearDelayLine()
{
    for (auto& ring : delayRing_)
        std::fill(ring.begin(), ring.end(), 0.0f);
    delayPosition_ = 0;
}

int PluginInstance::SetBypass(int32_t bypass)
{
    if (!loaded_)
        return 0;
    bypass_ = static_cast<uint32_t>(bypass);
    return 1;
}

void PluginInstance::Reset()
{
    std::unique_lock<std::recursive_mutex> hold;
    if (host_)
        hold = std::unique_lock<std::recursive_mutex>(host_->Lock());
    Dispatch(effMainsChanged, 0, 0);
    Dispatch(effMainsChanged, 0, 1);
}

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

bool EqualsNoCase(const std::string& text, const char* other)
{
    return strcasecmp(text.c_str(), other) == 0;
}

} // namespace

// Some plug-ins crash on effClose unless they were opened, or at all in process.
bool PluginInstance::SendsClose() const
{
    const std::string& name = moduleName_;
    if (EqualsNoCase(name, "Ivory VST"))
        return open_;
    if (StartsWithNoCase(name, "Absynth"))
        return !StartsWithNoCase(name, "Absynth 3") && !StartsWithNoCase(name, "Absynth 2") &&
               !EqualsNoCase(name, "Absynth");
    for (const char* prefix : {"ProteusX", "EmulatorX", "DSK"})
        if (StartsWithNoCase(name, prefix))
            return false;
    return !EqualsNoCase(name, "SaxLab") && !EqualsNoCase(name, "Pantheon");
}

void PluginInstance::Unload()
{
    if (!loaded_)
        return;
    loaded_ = false;
    if (open_) {
        Dispatch(effMainsChanged, 0, 0);
        Dispatch(effStopProcess);
    }
    // The bridge library's close also ends the bridge process, which keeps
    // the plug-ins that must not be closed from their effClose itself.
    if (bridged_ || SendsClose())
        Dispatch(effClose);
    effect_ = nullptr;
    if (module_)
        dlclose(module_);
    module_ = nullptr;
    bridged_ = false;
    ReleaseVst3();
}

bool PluginInstance::GetParameter(int32_t index, float* value)
{
    if (!loaded_ || index < 0 || index >= ParameterCount())
        return false;
    *value = effect_->getParameter(effect_, index);
    return true;
}

bool PluginInstance::SetParameter(int32_t index, float value)
{
    if (!loaded_ || index < 0 || index >= ParameterCount())
        return false;
    effect_->setParameter(effect_, index, value);
    return true;
}

void PluginInstance::SelectProgram(int32_t program)
{
    if (!loaded_)
        return;
    Dispatch(effSetProgram, 0, program);
    Dispatch(effIdle);
}

int32_t PluginInstance::CurrentProgram()
{
    return loaded_ ? static_cast<int32_t>(Dispatch(effGetProgram)) : -1;
}

void PluginInstance::SetCurrentProgram(int32_t program)
{
    SelectProgram(program);
}

void PluginInstance::GetProgramName(int32_t program, char* name)
{
    name[0] = '\0';
    if (!loaded_)
        return;
    // Plug-ins write up to their own limit; the caller's buffer is 50 bytes.
    char text[256] = {};
    Dispatch(effGetNumProgramCategories);
    Dispatch(effGetProgramNameIndexed, program, -1, text);
    text[kVstMaxProgNameLen] = '\0';
    std::strcpy(name, text);
}

void PluginInstance::SetProgramName(int32_t program, const char* name)
{
    if (!loaded_)
        return;
    char text[kVstMaxProgNameLen + 1] = {};
    std::strncpy(text, name, kVstMaxProgNameLen);
    Dispatch(effSetProgramName, program, 0, text);
    Dispatch(effIdle);
}

#include "Vst2Probe.h"

#include "ProbeAudioMaster.h"

#include <cstring>
#include <dlfcn.h>
#include <strings.h>

namespace {

constexpr int32_t kShellCategory = 10;
// What the host sets before its first block, as it would for a slot.
constexpr intptr_t kSubPluginBlockSize = 256;

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file name without its extension.
std::string PluginNameOf(const std::string& path)
{
    std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    return strncasecmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

} // namespace

Vst2Probe::Vst2Probe(std::string path, int32_t rate) : path_(std::move(path)), rate_(rate) {}

Vst2Probe::~Vst2Probe()
{
    Unload();
}

intptr_t Vst2Probe::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr)
{
    return effect_->dispatcher(effect_, opcode, index, value, ptr, 0.0f);
}

int Vst2Probe::Load()
{
    const std::size_t slash = path_.rfind('/');
    TheProbe.folder = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
    TheProbe.rate = rate_;
    module_ = path_.empty() ? nullptr : dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_)
        return probe::kNoEntryPoint;
    void* entry = dlsym(module_, "VSTPluginMain");
    if (!entry)
        entry = dlsym(module_, "main");
    if (!entry) {
        Unload();
        return probe::kNoEntryPoint;
    }
    entry_ = reinterpret_cast<VstPluginEntry>(entry);
    AEffect* effect = entry_(ProbeAudioMaster);
    if (!effect || effect->magic != kEffectMagic || !effect->dispatcher) {
        Unload();
        return -3;
    }
    effect_ = effect;
    TheProbe.linked = effect;
    effect_->resvd1 = reinterpret_cast<intptr_t>(this);
    Dispatch(effOpen);
    opened_ = true;
    instrument_ = (effect_->flags & effFlagsIsSynth) != 0;
    name_ = PluginNameOf(path_);
    char vendor[256] = {};
    vendor_ = Dispatch(effGetVendorString, 0, 0, vendor) != 0 ? std::string(vendor, strnlen(vendor, 255)) : "";
    vstVersion_ = static_cast<int32_t>(Dispatch(effGetVstVersion));
    return 0;
}

probe::ProbeRecord Vst2Probe::Common() const
{
    probe::ProbeRecord record;
    record.vendor = vendor_;
    record.version = std::to_string(vstVersion_);
    record.uniqueId = effect_->uniqueID;
    return record;
}

std::vector<probe::ProbeRecord> Vst2Probe::Describe()
{
    std::vector<probe::ProbeRecord> records;
    if (!effect_)
        return records;
    if (!instrument_ && Dispatch(effGetPlugCategory) == kShellCategory) {
        for (;;) {
            char name[256] = {};
            const auto id = static_cast<int32_t>(Dispatch(effShellGetNextPlugin, 0, 0, name));
            const std::string subName(name, strnlen(name, 255));
            if (id == 0 || subName.empty())
                break;
            probe::ProbeRecord record = Common();
            record.name = vendor_ + " " + subName;
            record.shellName = subName;
            record.shellId = id;
            record.vstCategory = static_cast<int32_t>(Dispatch(effGetPlugCategory));
            record.latency = -1;
            records.push_back(record);
        }
        // Each sub-plug-in is opened here, so that one that takes its
        // process down fails the probe and not the program.
        for (probe::ProbeRecord& record : records)
            DescribeSubPlugin(record);
        if (!records.empty())
            return records;
    }
    probe::ProbeRecord record = Common();
    record.name = name_;
    record.kind = instrument_ ? 1 : 0;
    record.vstCategory = static_cast<int32_t>(Dispatch(effGetPlugCategory));
    record.latency = effect_->initialDelay;
    const auto tail = static_cast<int32_t>(Dispatch(effGetTailSize));
    record.tailSamples = tail < 2 ? 0 : tail;
    records.push_back(record);
    return records;
}

void Vst2Probe::DescribeSubPlugin(probe::ProbeRecord& record)
{
    TheProbe.shellId = record.shellId;
    AEffect* sub = entry_(ProbeAudioMaster);
    TheProbe.shellId = 0;
    if (!sub || sub->magic != kEffectMagic || !sub->dispatcher)
        return; // left unknown, as a load that failed
    auto call = [sub](int32_t opcode, intptr_t value = 0, float opt = 0.0f) {
        return sub->dispatcher(sub, opcode, 0, value, nullptr, opt);
    };
    call(effOpen);
    call(effSetSampleRate, 0, static_cast<float>(rate_));
    call(effSetBlockSize, kSubPluginBlockSize);
    record.latency = sub->initialDelay;
    const auto tail = static_cast<int32_t>(call(effGetTailSize));
    record.tailSamples = tail < 2 ? 0 : tail;
    record.kind = (sub->flags & effFlagsIsSynth) != 0 ? 1 : 0;
    call(effClose);
}

// Plug-ins known to crash when closed from a host that never ran them.
bool Vst2Probe::SkipsClose() const
{
    static const char* const kPrefixes[] = {"Absynth 2", "Absynth 3", "ProteusX", "EmulatorX", "DSK"};
    static const char* const kNames[] = {"Absynth", "SaxLab", "Pantheon"};
    for (const char* prefix : kPrefixes)
        if (StartsWithNoCase(name_, prefix))
            return true;
    for (const char* name : kNames)
        if (strcasecmp(name_.c_str(), name) == 0)
            return true;
    return false;
}

void Vst2Probe::Unload()
{
    if (effect_) {
        if (opened_ && strcasecmp(vendor_.c_str(), "Output") != 0) {
            Dispatch(effMainsChanged, 0, 0);
            Dispatch(effStopProcess);
        }
        if (!SkipsClose())
            Dispatch(effClose);
        effect_ = nullptr;
        TheProbe.linked = nullptr;
    }
    opened_ = false;
    if (module_)
        dlclose(module_);
    module_ = nullptr;
}

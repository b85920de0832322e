// Latency and tail depend on the rate: the settings dialog re-measures them,
// writes single entries back and re-checks entries switched on again.
#include "pluginhost/PluginScan.h"

#include "pluginhost/HostCallbacks.h"

#include <strings.h>

namespace {

bool SameNoCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

std::string FileNameOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Opens the entry in process for a moment; false when it does not load.
bool Measure(PluginHost& host, PluginListEntry& entry, bool updateKind)
{
    PluginInstance instance(&host);
    if (instance.LoadForSlot(entry.path, entry.shellId, 0) != 0) {
        instance.Unload();
        return false;
    }
    instance.SetRateAndBlock(static_cast<uint32_t>(host.SampleRate()), host.RackBlockSize());
    entry.latency = instance.Latency();
    const auto tail = static_cast<int32_t>(instance.Dispatch(effGetTailSize));
    entry.tailSamples = tail < 2 ? 0 : tail;
    if (updateKind)
        entry.kind = instance.instrument() ? 1 : 0;
    CurrentSubPluginId = -1;
    instance.Unload();
    return true;
}

PluginListEntry* FindByPath(PluginHost& host, const std::string& path, std::size_t* index)
{
    std::deque<PluginListEntry>& list = host.PluginList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].path == path) {
            *index = i;
            return &list[i];
        }
    }
    return nullptr;
}

} // namespace

void UpdateInList(PluginHost& host, const PluginListEntry& entry)
{
    for (PluginListEntry& other : host.PluginList()) {
        if (SameNoCase(other.path, entry.path) && SameNoCase(other.name, entry.name)) {
            other = entry;
            return;
        }
    }
}

void RefreshVst2PluginInfo(PluginHost& host)
{
    for (PluginListEntry& entry : host.PluginList())
        if (entry.isVst3 == 0 && entry.loadFailed == 0 && entry.active == 1)
            Measure(host, entry, true);
}

void RefreshVst3PluginInfo(PluginHost& host, const ProbeOptions& options)
{
    std::deque<PluginListEntry>& list = host.PluginList();
    std::vector<bool> done(list.size(), false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].isVst3 != 1 || done[i] || list[i].loadFailed != 0 || list[i].active != 1)
            continue;
        const std::string path = list[i].path;
        int32_t count = 0;
        for (const PluginListEntry& record : ScanVst3Plugin(options, path, &count, host.SampleRate())) {
            for (std::size_t j = 0; j < list.size(); ++j) {
                if (list[j].isVst3 == 1 && SameNoCase(list[j].path, path) && SameNoCase(list[j].name, record.name)) {
                    list[j].latency = record.latency;
                    list[j].tailSamples = record.tailSamples;
                    done[j] = true;
                    break;
                }
            }
        }
    }
}

void ClassifyPluginEntry(PluginHost& host, const ScanEnvironment& environment, PluginListEntry entry)
{
    if (entry.kind == 0 || entry.kind == 1) {
        if (entry.isVst3 == 1) {
            if (entry.active == 1) {
                int32_t count = 0;
                for (const PluginListEntry& record :
                     ScanVst3Plugin(environment.probe, entry.path, &count, host.SampleRate())) {
                    if (SameNoCase(record.name, entry.name)) {
                        entry.latency = record.latency;
                        entry.tailSamples = record.tailSamples;
                        break;
                    }
                }
            }
        } else if (entry.active == 1) {
            Measure(host, entry, false);
        }
        UpdateInList(host, entry);
        return;
    }
    std::size_t index = 0;
    if (!FindByPath(host, entry.path, &index))
        return;
    std::deque<PluginListEntry>& list = host.PluginList();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    PluginScanner scanner(host, environment);
    const std::string fileName = FileNameOfPath(entry.path);
    if (entry.isVst3 == 1)
        scanner.ScanVst3File(entry.path, fileName, &entry.group, 1);
    else
        scanner.ScanDllFile(entry.path, fileName, &entry.group, 1);
    std::size_t added = 0;
    if (!FindByPath(host, entry.path, &added) || added == index)
        return;
    PluginListEntry moved = list[added];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(added));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), moved);
}

// The scan: which folders are walked in which order, the built-in effects
// as list entries, stale entries dropped, twins hidden, shell sub-plug-ins
// finished, the caches written and the menu grouping applied.
#include "pluginhost/PluginScan.h"

#include "pluginhost/HostCallbacks.h"
#include "pluginhost/PluginCategories.h"

#include <cstdio>
#include <strings.h>
#include <sys/stat.h>

namespace {

struct BuiltinEffect {
    const char* name;
    const char* folder;
    const char* group;
    int32_t vstCategory;
};
const BuiltinEffect kBuiltins[] = {
    {"KavlenEQ", "EQ Filter", "EQ", 0},          {"KavlenLimiter", "Dynamics", "Dynamics", 0},
    {"KavlenReverb", "RoomFx", "Reverb", 0},     {"DE-BUZZER", "Restoration", "Restoration", 8},
    {"DE-CLICKER", "Restoration", "Restoration", 8}, {"DE-NOISER", "Restoration", "Restoration", 8},
};

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

bool IsFolder(const std::string& path)
{
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string BuiltinPath(const std::string& programFolder, const BuiltinEffect& effect)
{
    return programFolder + "VSTPlugins/" + effect.folder + "/" + effect.name + ".so";
}

void WalkFolders(PluginScanner& scanner, const ScanEnvironment& environment)
{
    if (!environment.skipSettingsFolders && !environment.commonFilesFolder.empty())
        scanner.WalkPluginFolder(WithSlash(environment.commonFilesFolder) + "vst3/", "*.vst3", 0);
    if (!environment.skipSettingsFolders)
        for (const std::string& folder : environment.vst3Folders)
            scanner.WalkPluginFolder(WithSlash(folder), "*.vst3", 0);
    if (!environment.skipSettingsFolders && environment.settings) {
        for (int i = 0; i < kPluginFolderKeys; ++i) {
            const std::string folder = environment.settings->ReadText(PluginFolderKey(i), "");
            // "FIRST" marks a first folder never chosen.
            if (folder.empty() || strcasecmp(folder.c_str(), "FIRST") == 0)
                continue;
            scanner.WalkPluginFolder(WithSlash(folder), "*.so", 0);
            scanner.WalkPluginFolder(WithSlash(folder), "*.vst3", 0);
        }
    }
    const std::string own = environment.programFolder + "VSTPlugins/";
    if (IsFolder(own)) {
        scanner.WalkPluginFolder(own, "*.so", 0);
        scanner.WalkPluginFolder(own, "*.vst3", 0);
    }
    for (const std::string& folder : environment.standardFolders) {
        scanner.WalkPluginFolder(WithSlash(folder), "*.so", 0);
        scanner.WalkPluginFolder(WithSlash(folder), "*.vst3", 0);
    }
}

void RegisterBuiltins(PluginHost& host, const std::string& programFolder)
{
    bool present[std::size(kBuiltins)] = {};
    for (PluginListEntry& entry : host.PluginList()) {
        for (std::size_t b = 0; b < std::size(kBuiltins); ++b) {
            if (entry.name != kBuiltins[b].name || entry.vendor != "Kavlen")
                continue;
            present[b] = true;
            // The program may have moved since the list was written.
            entry.path = BuiltinPath(programFolder, kBuiltins[b]);
        }
    }
    for (std::size_t b = 0; b < std::size(kBuiltins); ++b) {
        if (present[b])
            continue;
        PluginInstance instance(&host);
        const int32_t latency = instance.LoadBuiltinEffect(kBuiltins[b].name) == 0 ? instance.Latency() : 0;
        instance.Unload();
        PluginListEntry entry;
        entry.name = kBuiltins[b].name;
        entry.path = BuiltinPath(programFolder, kBuiltins[b]);
        entry.group = kBuiltins[b].group;
        entry.vstCategory = kBuiltins[b].vstCategory;
        entry.vendor = "Kavlen";
        entry.vstVersion = "2400";
        entry.kind = 0;
        entry.shellId = -1;
        entry.seen = 1;
        entry.latency = latency;
        host.PluginList().push_back(entry);
    }
}

void DropStaleEntries(PluginHost& host)
{
    std::deque<PluginListEntry>& list = host.PluginList();
    for (std::size_t i = list.size(); i-- > 0;) {
        PluginListEntry& entry = list[i];
        if (entry.shellId == -1 && entry.seen == 0)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else if (entry.isVst3 == 0)
            entry.group = Vst2CategoryGroup(entry.vstCategory, entry.name);
    }
}

void HideTwins(PluginHost& host)
{
    std::deque<PluginListEntry>& list = host.PluginList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PluginListEntry& one = list[i];
        if (one.isVst3 == 1) {
            if (host.staleListLayout != 1)
                continue;
            for (PluginListEntry& other : list) {
                if (other.isVst3 == 0 && other.vendor == one.vendor &&
                    (other.name == one.name || other.shellName == one.name)) {
                    other.active = 0;
                    other.hidden = 0;
                }
            }
            continue;
        }
        if (one.bridged32 == 0) {
            for (std::size_t j = 0; j < list.size(); ++j) {
                PluginListEntry& other = list[j];
                if (j == i || other.isVst3 != 0 || other.bridged32 == 0 || other.name != one.name ||
                    other.vendor != one.vendor)
                    continue;
                if (other.uniqueId == one.uniqueId || (one.shellId != -1 && other.shellId == one.shellId)) {
                    other.active = 0;
                    other.hidden = 1;
                }
            }
        }
        if (list[i].shellId != -1)
            list[i].name = list[i].vendor + " " + list[i].shellName;
    }
}

// The probe already opened the sub-plug-ins of native shells in its own
// process; only those behind the bridge are opened here, where a crash takes
// down the bridge and not the program.
void CompleteShellPluginInfo(PluginHost& host, ScanDisplay* display)
{
    for (PluginListEntry& entry : host.PluginList()) {
        if (entry.isVst3 != 0 || entry.shellId == -1 || entry.latency != -1 || entry.loadFailed != 0 ||
            entry.bridged32 == 0)
            continue;
        if (display)
            display->ShowFile(entry.name);
        PluginInstance instance(&host);
        if (instance.LoadForSlot(entry.path, entry.shellId, 0) == 0) {
            instance.SetRateAndBlock(static_cast<uint32_t>(host.SampleRate()), host.RackBlockSize());
            entry.latency = instance.Latency();
            const auto tail = static_cast<int32_t>(instance.Dispatch(effGetTailSize));
            entry.tailSamples = tail < 2 ? 0 : tail;
            entry.kind = instance.instrument() ? 1 : 0;
            CurrentSubPluginId = -1;
        }
        instance.Unload();
    }
}

} // namespace

std::string PluginFolderKey(int index)
{
    return "VSTPath" + std::to_string(index);
}

int SetMenuGrouping(PluginHost& host, int mode, ScanSettings* settings)
{
    if (mode == host.groupingMode)
        return mode;
    host.groupingMode = mode;
    for (PluginListEntry& entry : host.PluginList())
        std::swap(entry.group, entry.otherGroup);
    if (settings)
        settings->WriteInt("VSTMeneType", mode);
    return mode;
}

void ScanPlugins(PluginHost& host, const ScanEnvironment& environment, int useCache)
{
    const std::string settingsFolder = environment.settingsFolder;
    std::remove((settingsFolder + "VSTLogQR8.txt").c_str());
    host.PluginList().clear();
    if (useCache == 1)
        host.LoadPluginList(settingsFolder + "VSTList.dat");
    host.LoadExcludedList(settingsFolder + "NoVSTList.dat");

    if (environment.display)
        environment.display->Begin();
    PluginScanner scanner(host, environment);
    WalkFolders(scanner, environment);
    scanner.Forget();

    RegisterBuiltins(host, environment.programFolder);
    DropStaleEntries(host);
    HideTwins(host);
    CompleteShellPluginInfo(host, environment.display);
    host.SaveExcludedList(settingsFolder + "NoVSTList.dat");
    host.SavePluginList(settingsFolder + "VSTList.dat");
    if (environment.display)
        environment.display->End();

    for (PluginListEntry& entry : host.PluginList())
        entry.otherGroup = entry.vendor;
    host.groupingMode = 0;
    SetMenuGrouping(host, environment.settings ? environment.settings->ReadInt("VSTMeneType", 1) : 1,
                    environment.settings);
}

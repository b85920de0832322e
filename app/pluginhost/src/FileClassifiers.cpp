// Deciding for each plug-in file met by a walk: skipped, already known,
// probed out of process (64-bit modules and VST 3 files) or opened through
// the bridge (32-bit modules), and turning what was learnt into list entries.
#include "pluginhost/PluginScan.h"

#include "pluginhost/ModuleFiles.h"

#include "resource_pluginscan.h"
#include "winui/afxwin.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The program's own modules that sit among plug-ins.
const char* const kSkippedModules[] = {"PlugBridge64.so", "libPlugBridge64.so"};
// Parts of file names the re-check leaves alone among 32-bit modules.
const char* const kRecheckSkippedFragments[] = {"PlugHost32", "PlugBridge"};

bool SameNoCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool IsSkippedModule(const std::string& fileName)
{
    return std::any_of(std::begin(kSkippedModules), std::end(kSkippedModules),
                       [&](const char* name) { return SameNoCase(fileName, name); });
}

bool StartsWithNuendo(const std::string& fileName)
{
    return strncasecmp(fileName.c_str(), "NUENDO", 6) == 0;
}

bool IsExcluded(const std::deque<std::string>& excluded, const std::string& path)
{
    return std::find(excluded.begin(), excluded.end(), path) != excluded.end();
}

std::string FileNameOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Yes: leave the file out of later scans.
bool AskExclusion(const std::string& name)
{
    char question[512] = {};
    LoadString(nullptr, IDS_PLUGIN_EXCLUDE_QUESTION, question, sizeof question);
    return AfxMessageBox((name + "\r\n" + question).c_str(), MB_YESNO, 0) == IDYES;
}

} // namespace

bool PluginScanner::AnyVst3Named(const std::string& name, const std::string& vendor) const
{
    for (const PluginListEntry& entry : host_.PluginList())
        if (entry.isVst3 == 1 && entry.name == name && entry.vendor == vendor)
            return true;
    return false;
}

void PluginScanner::AddFailureEntry(const std::string& name, const std::string& path, bool vst3)
{
    PluginListEntry entry;
    entry.name = name;
    entry.path = path;
    entry.seen = 1;
    entry.loadFailed = 1;
    entry.isVst3 = vst3 ? 1 : 0;
    entry.active = AskExclusion(name) ? 0 : 1;
    host_.PluginList().push_back(entry);
}

void PluginScanner::AppendScanLog(const std::string& path) const
{
    // The last line names the module being opened if the bridge takes us down.
    std::FILE* log = std::fopen((environment_.settingsFolder + "VSTLogQR8.txt").c_str(), "ab");
    if (!log)
        return;
    std::fprintf(log, "%s\r\n", path.c_str());
    std::fclose(log);
}

void PluginScanner::ShowFile(const std::string& path) const
{
    if (environment_.display)
        environment_.display->ShowFile(path);
}

bool PluginScanner::KnownModule(const std::string& path, const std::string& fileName, int recheck)
{
    std::deque<PluginListEntry>& list = host_.PluginList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        PluginListEntry& entry = list[i];
        if (SameNoCase(entry.path, path) && (entry.loadFailed == 0 || entry.active == 0)) {
            PluginListEntry found = entry;
            found.seen = 1;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            list.push_back(found);
            return true;
        }
        if (recheck && entry.loadFailed == 0 && SameNoCase(entry.name + ".so", fileName))
            return true;
    }
    return false;
}

bool PluginScanner::KnownVst3(const std::string& path, const std::string& fileName, int recheck)
{
    bool known = false;
    for (PluginListEntry& entry : host_.PluginList()) {
        if (SameNoCase(entry.path, path) && (entry.loadFailed == 0 || entry.active == 0)) {
            entry.seen = 1;
            known = true;
        } else if (recheck && entry.loadFailed == 0 && SameNoCase(FileNameOfPath(entry.path), fileName)) {
            known = true;
        }
    }
    return known;
}

void PluginScanner::ScanDllFile(const std::string& path, const std::string& fileName, const std::string* group,
                                int recheck)
{
    if (IsModule32Bit(path)) {
        ScanBridgedDll(path, fileName, group, recheck);
        return;
    }
    if (IsSkippedModule(fileName) || IsExcluded(host_.ExcludedList(), path) || KnownModule(path, fileName, recheck))
        return;
    if (StartsWithNuendo(fileName))
        return;
    int32_t count = 0;
    ShowFile(path);
    std::vector<PluginListEntry> entries = ScanVst2Plugin(environment_.probe, path, &count, host_.SampleRate());
    if (count > 0) {
        for (PluginListEntry& entry : entries) {
            entry.path = path;
            entry.active = 1;
            entry.bridged32 = 0;
            entry.seen = 1;
            if (group)
                entry.group = *group;
            if (entry.shellId != -1 && AnyVst3Named(entry.shellName, entry.vendor))
                entry.active = 0;
            host_.PluginList().push_back(entry);
        }
    } else if (count == -2) {
        host_.ExcludedList().push_back(path);
    } else {
        AddFailureEntry(ModuleNameOf(path), path, false);
    }
}

void PluginScanner::ScanBridgedDll(const std::string& path, const std::string& fileName, const std::string* group,
                                   int recheck)
{
    if (IsSkippedModule(fileName) || IsExcluded(host_.ExcludedList(), path))
        return;
    AppendScanLog(path);
    if (KnownModule(path, fileName, recheck))
        return;
    if (recheck && !host_.PluginList().empty() &&
        std::any_of(std::begin(kRecheckSkippedFragments), std::end(kRecheckSkippedFragments),
                    [&](const char* part) { return fileName.find(part) != std::string::npos; }))
        return;
    if (StartsWithNuendo(fileName))
        return;
    PluginInstance instance(&host_);
    ShowFile(path);
    const int result = instance.LoadForSlot(path, -1, 0);
    if (result == -3) {
        AddFailureEntry(ModuleNameOf(path), path, false);
        return;
    }
    if (result == -2) {
        host_.ExcludedList().push_back(path);
        return;
    }
    if (result != 0)
        return;
    PluginListEntry common;
    common.name = ModuleNameOf(path);
    common.path = path;
    common.active = 1;
    common.bridged32 = 1;
    common.vstCategory = static_cast<int32_t>(instance.Dispatch(effGetPlugCategory));
    common.uniqueId = instance.uniqueId();
    if (group)
        common.group = *group;
    common.vendor = instance.vendor();
    common.vstVersion = std::to_string(instance.vendorVersion());
    common.seen = 1;
    if (instance.instrument()) {
        common.kind = 1;
        host_.PluginList().push_back(common);
        instance.Unload();
        return;
    }
    common.kind = 0;
    bool listedAny = false;
    if (instance.Dispatch(effGetPlugCategory) == 10) {
        for (;;) {
            char name[256] = {};
            const auto id = static_cast<int32_t>(instance.Dispatch(effShellGetNextPlugin, 0, 0, name));
            const std::string subName(name, strnlen(name, sizeof name - 1));
            if (subName.empty() || id == 0)
                break;
            PluginListEntry sub = common;
            sub.name = common.vendor + " " + subName;
            sub.shellName = subName;
            sub.shellId = id;
            sub.vstCategory = 0;
            sub.latency = -1;
            if (AnyVst3Named(subName, common.vendor))
                sub.active = 0;
            host_.PluginList().push_back(sub);
            listedAny = true;
        }
    }
    if (!listedAny) {
        common.latency = instance.Latency();
        const auto tail = static_cast<int32_t>(instance.Dispatch(effGetTailSize));
        common.tailSamples = tail < 2 ? 0 : tail;
        if (AnyVst3Named(common.name, common.vendor))
            common.active = 0;
        host_.PluginList().push_back(common);
    }
    instance.Unload();
}

void PluginScanner::ScanVst3File(const std::string& path, const std::string& fileName, const std::string* group,
                                 int recheck)
{
    if (KnownVst3(path, fileName, recheck))
        return;
    int32_t count = 0;
    ShowFile(path);
    std::vector<PluginListEntry> entries = ScanVst3Plugin(environment_.probe, path, &count, host_.SampleRate());
    if (count > 0) {
        for (PluginListEntry& entry : entries) {
            if (StartsWithNuendo(fileName))
                continue;
            entry.path = path;
            entry.active = 1;
            entry.bridged32 = 0;
            entry.seen = 1;
            if (group)
                entry.group = *group;
            for (PluginListEntry& other : host_.PluginList()) {
                if (other.isVst3 == 0 && other.vendor == entry.vendor &&
                    (other.name == entry.name || other.shellName == entry.name)) {
                    other.active = 0;
                    other.hidden = 0;
                    break;
                }
            }
            host_.PluginList().push_back(entry);
        }
    } else if (count == 0) {
        AddFailureEntry(fileName, path, true);
    }
}

// Keeping the plug-in list in step with the plug-in files on disk: the scan
// of the plug-in folders, the folder walks and file classifiers it runs, and
// the re-check and refresh operations of the plug-in settings dialog.
#pragma once

#include "pluginhost/PluginHost.h"
#include "pluginhost/ProbeLaunch.h"

#include <string>
#include <vector>

// The settings the scan reads and writes (section "Settings").
class ScanSettings {
public:
    virtual ~ScanSettings() = default;
    virtual std::string ReadText(const std::string& key, const std::string& fallback) = 0;
    virtual int ReadInt(const std::string& key, int fallback) = 0;
    virtual void WriteInt(const std::string& key, int value) = 0;
};

// Where a scan looks and what it writes; folders end in '/'.
// What the user sees of a scan: the program shows it on its splash window.
class ScanDisplay {
public:
    virtual ~ScanDisplay() = default;
    // Around the whole scan (the main window takes no input between).
    virtual void Begin() = 0;
    virtual void End() = 0;
    // The file about to be opened out of process or through the bridge.
    virtual void ShowFile(const std::string& path) = 0;
};

struct ScanEnvironment {
    std::string programFolder;      // holds "VSTPlugins" and the probe program
    std::string settingsFolder;     // holds the list caches and the scan log
    std::string commonFilesFolder;  // its "vst3/" is walked for VST 3 files
    std::vector<std::string> vst3Folders; // the other VST 3 folders, walked after it
    std::vector<std::string> standardFolders; // walked after the program's own
    ProbeOptions probe;
    ScanSettings* settings = nullptr;
    // The user asked to leave the common and the settings folders out.
    bool skipSettingsFolders = false;
    ScanDisplay* display = nullptr; // none: the scan shows nothing
};

constexpr int kPluginFolderKeys = 32;
// "VSTPath0" .. "VSTPath31".
std::string PluginFolderKey(int index);

// The whole scan; useCache 0 probes every file again.
void ScanPlugins(PluginHost& host, const ScanEnvironment& environment, int useCache);
// 0 groups the Effects menu by category, 1 by vendor; kept in "VSTMeneType".
int SetMenuGrouping(PluginHost& host, int mode, ScanSettings* settings);

// One scan's walks and classifiers over the host's lists.
class PluginScanner {
public:
    PluginScanner(PluginHost& host, const ScanEnvironment& environment);

    // folder ends in '/'; pattern "*.so" or "*.vst3".
    void WalkPluginFolder(const std::string& folder, const std::string& pattern, int recheck);
    void ScanFolderFiles(const std::string& folder, const std::string* group, const std::string& pattern,
                         int recheck);
    void ScanDllFile(const std::string& path, const std::string& fileName, const std::string* group, int recheck);
    void ScanBridgedDll(const std::string& path, const std::string& fileName, const std::string* group,
                        int recheck);
    void ScanVst3File(const std::string& path, const std::string& fileName, const std::string* group, int recheck);
    // Forgets which folders were walked.
    void Forget();

private:
    bool KnownModule(const std::string& path, const std::string& fileName, int recheck);
    bool KnownVst3(const std::string& path, const std::string& fileName, int recheck);
    void AddFailureEntry(const std::string& name, const std::string& path, bool vst3);
    bool AnyVst3Named(const std::string& name, const std::string& vendor) const;
    void AppendScanLog(const std::string& path) const;
    void ShowFile(const std::string& path) const;

    PluginHost& host_;
    const ScanEnvironment& environment_;
    std::vector<std::string> visitedKeys_;
    std::vector<std::string> searchedModuleFolders_;
    std::vector<std::string> searchedVst3Folders_;
};

// The settings dialog's operations on single entries and on the whole list.
void UpdateInList(PluginHost& host, const PluginListEntry& entry);
void ClassifyPluginEntry(PluginHost& host, const ScanEnvironment& environment, PluginListEntry entry);
void RefreshVst2PluginInfo(PluginHost& host);
void RefreshVst3PluginInfo(PluginHost& host, const ProbeOptions& options);

#include "shellui/PluginHost.h"

#include "BridgeStartWait.h"
#include "SplashScanDisplay.h"

#include "pluginhost/EngineHost.h"
#include "pluginhost/HostCallbacks.h"
#include "pluginhost/PluginScan.h"
#include "playback/MonitoringPause.h"
#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"
#include "shellui/AppObject.h"
#include "shellui/MainFrame.h"
#include "shellui/options_plugins.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace {

std::unique_ptr<PluginHost> host;
std::unique_ptr<EngineHost> engineHost;

// The per-user settings file's "Settings" section.
class ProfileScanSettings : public ScanSettings {
public:
    std::string ReadText(const std::string& key, const std::string& fallback) override
    {
        return ReadStringSettingCString("Settings", key.c_str(), fallback.c_str(), kSettingsFileName, TRUE);
    }
    int ReadInt(const std::string& key, int fallback) override
    {
        return ReadIntSetting("Settings", key.c_str(), fallback, kSettingsFileName, TRUE);
    }
    void WriteInt(const std::string& key, int value) override
    {
        WriteIntSetting("Settings", key.c_str(), value, kSettingsFileName, TRUE);
    }
};

// After the folders of the settings and the program's own: the folders
// plug-ins are installed to on this system. QA_NO_SYSTEM_PLUGIN_FOLDERS
// leaves them and the common VST 3 folder out: tests that start the program
// with a fresh profile would otherwise probe every installed plug-in.
std::vector<std::string> StandardPluginFolders()
{
    std::vector<std::string> folders;
    if (std::getenv("QA_NO_SYSTEM_PLUGIN_FOLDERS"))
        return folders;
    if (const char* list = std::getenv("VST_PATH")) {
        std::string rest = list;
        for (std::size_t colon; (colon = rest.find(':')) != std::string::npos; rest.erase(0, colon + 1))
            if (colon > 0)
                folders.push_back(rest.substr(0, colon));
        if (!rest.empty())
            folders.push_back(rest);
    }
    if (const char* home = std::getenv("HOME"))
        folders.push_back(std::string(home) + "/.vst");
    for (const char* folder : {"/usr/lib/vst", "/usr/local/lib/vst", "/usr/lib/x86_64-linux-gnu/vst"})
        folders.push_back(folder);
    return folders;
}

// The VST 3 folders beside the common one (/usr/lib/vst3).
std::vector<std::string> Vst3PluginFolders()
{
    std::vector<std::string> folders;
    if (std::getenv("QA_NO_SYSTEM_PLUGIN_FOLDERS"))
        return folders;
    if (const char* home = std::getenv("HOME"))
        folders.push_back(std::string(home) + "/.vst3");
    folders.push_back("/usr/local/lib/vst3");
    return folders;
}

ScanEnvironment MakeScanEnvironment()
{
    static ProfileScanSettings settings;
    ScanEnvironment environment;
    environment.programFolder = GetProgramFolderFilePath("");
    environment.settingsFolder = GetAppDataFilePath("");
    char common[MAX_PATH] = {};
    if (!std::getenv("QA_NO_SYSTEM_PLUGIN_FOLDERS") && GetCommonFilesFolder(common))
        environment.commonFilesFolder = common;
    environment.vst3Folders = Vst3PluginFolders();
    environment.standardFolders = StandardPluginFolders();
    environment.probe.program = environment.programFolder + "PlugProbe";
    environment.probe.workingFolder = environment.programFolder;
    environment.settings = &settings;
    return environment;
}

void Scan(int useCache)
{
    ScanEnvironment environment = MakeScanEnvironment();
    environment.skipSettingsFolders = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    SplashScanDisplay display;
    environment.display = &display;
    environment.probe.whileWaiting = &SplashScanDisplay::KeepPainted;
    ScanPlugins(*host, environment, useCache);
}

// A rescan starts with empty rack and preview slots, unless asked to keep them.
void Rescan(int useCache, bool keepLoaded)
{
    if (!host)
        return;
    const MonitoringPause pause(AppAudioController());
    if (!keepLoaded) {
        for (int slot = 0; slot < kRackSlots; ++slot)
            host->LoadSlotPlugin("None", "None", 44100, slot, -1);
        host->LoadPreviewPlugin("None", "None", 44100);
    }
    Scan(useCache);
}

std::map<HWND, int>& EditorWindows()
{
    static std::map<HWND, int> windows;
    return windows;
}

} // namespace

void CreatePluginHost()
{
    if (host)
        return;
    host = std::make_unique<PluginHost>();
    SetPluginHost(host.get());
    SetBridgeStartWaitHook(&WhileBridgeStarts);
    Scan(1);
    engineHost = std::make_unique<EngineHost>(*host);
    SetOperationPluginHost(engineHost.get());
    CloseOpeningDialog();
}

ScanEnvironment PluginScanEnvironment()
{
    return MakeScanEnvironment();
}

std::string PluginListFilePath()
{
    return GetAppDataFilePath("VSTList.dat");
}

void PluginHostRescanAll()
{
    Rescan(0, false);
}

void PluginHostRescan(BOOL keepLoaded)
{
    Rescan(1, keepLoaded != FALSE);
}

void DestroyPluginHost()
{
    SetOperationPluginHost(nullptr);
    engineHost.reset();
    SetBridgeStartWaitHook(nullptr);
    SetPluginHost(nullptr);
    host.reset();
}

namespace EditorWindowMap {

void Register(HWND window, int slot)
{
    EditorWindows()[window] = slot;
}

void Unregister(HWND window)
{
    EditorWindows().erase(window);
}

BOOL Contains(HWND window)
{
    return EditorWindows().count(window) != 0;
}

} // namespace EditorWindowMap

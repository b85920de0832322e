#include "shellui/neighbours/PluginHost.h"

#include "pluginhost/EngineHost.h"
#include "shell/AppFolders.h"
#include "shellui/MainFrame.h"

#include <map>
#include <memory>

namespace {

std::unique_ptr<PluginHost> host;
std::unique_ptr<EngineHost> engineHost;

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
    host->LoadExcludedList(GetAppDataFilePath("NoVSTList.dat"));
    host->LoadPluginList(GetAppDataFilePath("VSTList.dat"));
    engineHost = std::make_unique<EngineHost>(*host);
    SetOperationPluginHost(engineHost.get());
    CloseOpeningDialog();
}

void DestroyPluginHost()
{
    SetOperationPluginHost(nullptr);
    engineHost.reset();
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

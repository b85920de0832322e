// The one plug-in host, made and destroyed by the application, and the
// Effects menu built from its list.
#pragma once

#include "pluginhost/EffectsMenu.h"
#include "pluginhost/PluginHost.h"
#include "pluginhost/PluginScan.h"

#include "winui/afxwin.h"

// Creates the one host when there is none, scans the plug-in folders with
// the list caches and hands it to the playback engine; its start-up ends by
// closing the splash window.
void CreatePluginHost();
// Takes the host from the engine and deletes it when it exists.
void DestroyPluginHost();
// Where the scan looks and the settings it keeps, for the plug-in settings dialog.
ScanEnvironment PluginScanEnvironment();
// The list file the scan reads and writes.
std::string PluginListFilePath();

// The inner windows of open plug-in editors, by handle, with their slot,
// registered by the editor windows; keys typed there belong to the plug-in,
// not to the program.
namespace EditorWindowMap {
void Register(HWND window, int slot);
void Unregister(HWND window);
BOOL Contains(HWND window);
} // namespace EditorWindowMap

// What the folder settings page asks of the plug-in host.
#pragma once

#include "win32/types.h"

// Stand in until the scan driver exists: rescans every plug-in folder.
void PluginHostRescanAll();
// Stand in until the scan driver exists: rescans the folders, keeping the
// loaded rack plug-ins with keepLoaded.
void PluginHostRescan(BOOL keepLoaded);
// Rebuilds the Effects menu from the plug-in list.
void RebuildEffectsMenu();

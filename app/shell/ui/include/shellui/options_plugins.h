// What the folder settings page asks of the plug-in host.
#pragma once

#include "win32/types.h"

// Empties the rack and preview slots and probes every plug-in file again.
void PluginHostRescanAll();
// Rescans the folders with the list cache, keeping the loaded rack and
// preview plug-ins with keepLoaded.
void PluginHostRescan(BOOL keepLoaded);
// Rebuilds the Effects menu from the plug-in list.
void RebuildEffectsMenu();

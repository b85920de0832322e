// What the folder settings page asks of the plug-in host.
#pragma once

#include "win32/types.h"

// Stands in until the plug-in host exists: rescans every plug-in folder.
void PluginHostRescanAll();
// Stands in until the plug-in host exists: rescans the folders, keeping the
// loaded rack plug-ins with keepLoaded.
void PluginHostRescan(BOOL keepLoaded);
// Stands in until the plug-in host exists: rebuilds the Effects menu.
void RebuildEffectsMenu();

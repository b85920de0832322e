// Writing a set of shortcut keys to a shortcut-key file of the user's choice,
// in the layout of the user file, so that an import can read it back.
#pragma once

#include "shellui/ShortcutTables.h"

// Replaces the file with the set's keys; FALSE when it could not be written.
bool ExportShortcutValueSet(const ShortcutValueSet& values, const char* path);

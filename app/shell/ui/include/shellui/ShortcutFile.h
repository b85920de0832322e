// The shortcut-key files: one INI section per command group, keys "%04x" of
// the command id, values "%08x" of the key value.
#pragma once

#include "shellui/ShortcutTables.h"

#include <string>
#include <vector>

// Kind names, then the group's, then the word "ShortCut" (string 21693),
// joined by dashes; nodes 0 and 1 have no group name.
void GetShortcutSectionName(int node, std::string& text);
// The same without the final dash and word.
void GetShortcutNodeTitle(int node, std::string& text);

// From the user file (path null, through the settings store) or from a
// file read directly (an import). Values not in the file are left alone.
void LoadShortcutValueSet(ShortcutValueSet& values, const char* path);
// From the default file of the program folder.
void LoadDefaultShortcutValueSet(ShortcutValueSet& values);
// Replaces every group section of the user file with the set's keys.
void SaveShortcutValueSet(const ShortcutValueSet& values);

// The key of a command in the user file, 0 when none.
ShortcutKeyValue FindShortcutForCommand(unsigned commandId);

struct ShortcutAssignment {
    unsigned commandId;
    ShortcutKeyValue value;
};
// The assigned keys of a kind's nodes from the user file, in node and
// command order: the kind node first, then its groups.
std::vector<ShortcutAssignment> ReadShortcutsOfKind(int kind);

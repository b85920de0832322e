// Accelerator tables and menu texts made from the user's shortcut keys.
#pragma once

#include "shellui/ShortcutTables.h"
#include "winui/WinTypes.h"

#include <string>
#include <vector>

// "Alt+", "Ctrl+", "Shift+" for modifiers 4, 2, 1, then the key's name as
// the tables give it ('S' keeps its quotes).
void FormatShortcutText(unsigned virtualKey, unsigned modifiers, std::string& text);
// The menu form from accelerator flags: FALT, FCONTROL, FSHIFT, then the
// key's name with a quoted single character written bare (Ctrl+S).
void FormatMenuShortcutText(unsigned acceleratorFlags, unsigned virtualKey, std::string& text);

// The common part (kind 0), then for kind 1 and up the kind's own part.
std::vector<ACCEL> BuildAcceleratorEntries(int kind);
// Null when no key is assigned; the caller destroys the table.
HACCEL CreateAcceleratorTableForKind(int kind);
// By the window's class name; no window means the common keys alone.
HACCEL BuildAcceleratorTableFor(HWND window);

// Appends a backspace and the key text to every item of the menu's
// drop-down menus (and their submenus, one level) that has a key, and cuts
// stale key texts off the rest.
void ApplyShortcutsToMenu(const char* classTag, HMENU menu);

// The message boxes of the settings pages and small dialogs: texts from the
// string table by id, the box of the main window with the program's title.
#pragma once

#include "win32/types.h"

#include <string>

// The user's answer (IDYES, IDOK...).
int OptionsMessage(UINT textId, UINT type);
int OptionsMessageText(const std::string& text, UINT type);
// The string with its one "%s", "%c" or "%d" replaced by the argument.
std::string FormatStringId(UINT textId, const std::string& argument);

// The program's help for a window, with the HTML Help command the dialogs
// pass (17 for a WM_HELP request, 16 for a context menu). Stands in until
// the dialogs' subsystem brings the help with its table of topics: no help
// pages exist yet, so there is nothing to open and the answer is FALSE.
#pragma once

#include "win32/types.h"

constexpr UINT kHelpCommandWmHelp = 17;
constexpr UINT kHelpCommandContextMenu = 16;

BOOL OpenHelpTopic(HWND window, UINT command);

// The program's help: its one manual in the program folder, opened by the
// desktop's viewer. Help > Manual and the dialogs' F1 and context help
// (commands 17 and 16) all open it, since the manual has no topics per window.
#pragma once

#include "win32/types.h"

#include <cstdint>

constexpr UINT kHelpCommandWmHelp = 17;
constexpr UINT kHelpCommandContextMenu = 16;

// The shell's open result (above 32 when the viewer started), or kNoManual
// when the program folder holds no manual.
constexpr std::intptr_t kNoManual = -1;
std::intptr_t OpenProgramManual(HWND owner);
// Opens the manual, or tells the user why it did not open: none installed,
// or the viewer's failure.
class CWnd;
void ShowProgramManual(CWnd* owner);

BOOL OpenHelpTopic(HWND window, UINT command);

// The control a WM_HELP record names; null when the help is for a menu.
HWND HelpRequestControl(LPARAM helpInfo);

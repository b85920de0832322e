// The dialog colour switch of "EnvironmentSettings"/"UseWindowsDialogColor":
// 0 paints the program's grey dialogs, 1 the system's colours. The
// application object sets it at start-up; the About box flips it.
#pragma once

#include "winui/afxwin.h"

extern int UseWindowsDialogColor;

// The program's dialog grey, RGB(204, 204, 204).
inline constexpr unsigned long kDialogGrey = 0x00CCCCCC;

// The program's colours for a control of a dialog while the switch is 0:
// edit fields and message boxes white with black text, statics and the
// dialog grey, and buttons grey when greyButtons. Null where the system's
// colours stay, so the caller returns its standard brush.
HBRUSH ProgramControlColour(CDC* dc, UINT nCtlColor, HBRUSH white, HBRUSH grey, bool greyButtons);

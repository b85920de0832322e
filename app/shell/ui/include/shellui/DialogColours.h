// The dialog colour switch of "EnvironmentSettings"/"UseWindowsDialogColor":
// 0 paints the program's grey dialogs, 1 the system's colours. The
// application object sets it at start-up; the About box flips it.
#pragma once

extern int UseWindowsDialogColor;

// The program's dialog grey, RGB(204, 204, 204).
inline constexpr unsigned long kDialogGrey = 0x00CCCCCC;

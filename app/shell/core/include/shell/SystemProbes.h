// What the program asks of the running system. The base layer presents an NT
// system of version 10.0 (build 19045) without a service pack, so every
// version the program asks for (2000, XP, 7, Windows 10 build 14393) is there.
#pragma once

#include "win32/types.h"

// major9x/minor9x for Windows 95-style systems, majorNt/minorNt/servicePack for NT ones.
BOOL IsWindowsVersionAtLeast(DWORD major9x, DWORD minor9x, DWORD majorNt, DWORD minorNt, DWORD servicePack);
BOOL IsWindows10BuildAtLeast(DWORD build);

// A visual theme is active from XP on: the UI layer draws every control in
// its own themed look. Run at start-up and when system settings change.
void ProbeVisualTheme();
BOOL VisualThemeActive();

// What the settings pages need of the application object. Inside the program
// each call goes to the application object; without one (tests, tools) the
// pages work on process-wide copies of their own and the shell's work folder.
#pragma once

#include "shell/StartupSettings.h"
#include "win32/types.h"

BOOL OptionsJapaneseUi();
// The values the general and recording pages change.
StartupSettings& OptionsStartupSettings();
// The work folder with its trailing '/', cut to the buffer size.
void OptionsGetWorkFolder(LPSTR buffer, DWORD size);
// Sets the work folder (path: MAX_PATH bytes) without a retry offer; the
// failures are reported to the user.
void OptionsCheckWorkFolder(LPSTR path);

// What the system reports of its version; the layer answers as a current system.
#pragma once

#include "win32/types.h"

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};

#define VER_PLATFORM_WIN32_NT 2

BOOL GetVersionExA(OSVERSIONINFOA* info);

#include "shell/SystemProbes.h"

#include "win32/version.h"

#include <atomic>
#include <cstdio>

namespace {

constexpr DWORD kPlatformWindows9x = 1;

std::atomic<BOOL> visualThemeActive{FALSE};

bool Version(OSVERSIONINFOA& version)
{
    version = {};
    version.dwOSVersionInfoSize = sizeof version;
    return GetVersionExA(&version) != FALSE;
}

} // namespace

BOOL IsWindowsVersionAtLeast(DWORD major9x, DWORD minor9x, DWORD majorNt, DWORD minorNt, DWORD servicePack)
{
    OSVERSIONINFOA v;
    if (!Version(v))
        return FALSE;
    if (v.dwPlatformId == kPlatformWindows9x)
        return v.dwMajorVersion > major9x || (v.dwMajorVersion == major9x && v.dwMinorVersion >= minor9x);
    if (v.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return FALSE;
    if (v.dwMajorVersion != majorNt)
        return v.dwMajorVersion > majorNt;
    if (v.dwMinorVersion != minorNt)
        return v.dwMinorVersion > minorNt;
    int pack = 0;
    if (std::sscanf(v.szCSDVersion, "Service Pack %d", &pack) != 1)
        pack = 0;
    return static_cast<DWORD>(pack) >= servicePack;
}

BOOL IsWindows10BuildAtLeast(DWORD build)
{
    OSVERSIONINFOA v;
    return Version(v) && v.dwMajorVersion >= 10 && v.dwBuildNumber >= build;
}

void ProbeVisualTheme()
{
    visualThemeActive = IsWindowsVersionAtLeast(9, 0, 5, 1, 0);
}

BOOL VisualThemeActive()
{
    return visualThemeActive;
}

#include "shell/SettingsStore.h"

#include "shell/AppFolders.h"
#include "win32/profile.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {

// -1 until looked up, then whether the settings folder holds the user's copy.
std::atomic<int> userShortcutFilePresent{-1};

bool UserShortcutFileExists()
{
    int present = userShortcutFilePresent.load();
    if (present < 0) {
        struct stat info;
        const std::string path = GetAppDataFilePath(kUserShortcutFileName);
        present = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? 1 : 0;
        int expected = -1;
        // A write in between has the last word.
        if (!userShortcutFilePresent.compare_exchange_strong(expected, present))
            present = expected;
    }
    return present == 1;
}

std::string ReadPath(LPCSTR file, BOOL perUser)
{
    const std::string name = file ? file : "";
    if (!perUser)
        return name;
    if (name == kDefaultShortcutFileName)
        return GetProgramFolderFilePath(name);
    if (name == kUserShortcutFileName && !UserShortcutFileExists())
        return GetProgramFolderFilePath(name);
    return GetAppDataFilePath(name);
}

std::string SettingsPath(LPCSTR file, BOOL perUser)
{
    const std::string name = file ? file : "";
    return perUser ? GetAppDataFilePath(name) : name;
}

} // namespace

DWORD ReadStringSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size, LPCSTR file,
                        BOOL perUser)
{
    InitAppFolders();
    return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, ReadPath(file, perUser).c_str());
}

std::string ReadStringSettingCString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPCSTR file, BOOL perUser)
{
    char buffer[4096];
    const DWORD length = ReadStringSetting(section, key, defaultValue, buffer, sizeof buffer, file, perUser);
    return std::string(buffer, length);
}

int ReadIntSetting(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file, BOOL perUser)
{
    InitAppFolders();
    return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, SettingsPath(file, perUser).c_str()));
}

BOOL WriteStringSetting(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file, BOOL perUser)
{
    InitAppFolders();
    const BOOL written = WritePrivateProfileStringA(section, key, value, SettingsPath(file, perUser).c_str());
    if (perUser && file && std::strcmp(file, kUserShortcutFileName) == 0)
        userShortcutFilePresent = 1;
    return written;
}

BOOL WriteIntSetting(LPCSTR section, LPCSTR key, int value, LPCSTR file, BOOL perUser)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return WriteStringSetting(section, key, text, file, perUser);
}

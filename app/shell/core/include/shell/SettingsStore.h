// The one way the program reads and writes its INI settings. With the per-user
// flag a file name means that file in the settings folder (the shortcut-key
// files excepted, see ReadStringSetting); without it the name goes to the
// profile calls unchanged.
#pragma once

#include "win32/types.h"

#include <string>

// The main settings file, passed with the per-user flag by nearly every caller.
inline constexpr char kSettingsFileName[] = "quorlenAce.ini";
// The user's shortcut-key file and the default one shipped with the program.
inline constexpr char kUserShortcutFileName[] = "qrl8Ace.acc";
inline constexpr char kDefaultShortcutFileName[] = "qrl8Acedef.acc";

// The characters copied, as GetPrivateProfileStringA counts them. Per user,
// the default shortcut-key file is read from the program folder, and the
// user's one from the settings folder once a copy exists there, else from the
// program folder.
DWORD ReadStringSetting(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size, LPCSTR file,
                        BOOL perUser);
// Read through a 4096-byte buffer: longer values come back cut to 4095 characters.
std::string ReadStringSettingCString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPCSTR file, BOOL perUser);
int ReadIntSetting(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file, BOOL perUser);
// A null value deletes the key, a null key the section.
BOOL WriteStringSetting(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file, BOOL perUser);
BOOL WriteIntSetting(LPCSTR section, LPCSTR key, int value, LPCSTR file, BOOL perUser);

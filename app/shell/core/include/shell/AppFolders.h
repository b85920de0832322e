// Where the program's files live for this user: the XDG folders stand where
// the system's known folders stood.
#pragma once

#include "win32/types.h"

#include <string>

// Each path empty when not available.
struct AppFolderSet {
    std::string documents;     // the XDG documents folder (else ~/Documents), no trailing '/'
    std::string appData;       // $XDG_CONFIG_HOME (else ~/.config) with a trailing '/'
    std::string userSettings;  // appData + "Brannox/QuorlenAce64", created with its parents
    std::string commonAppData; // the first of $XDG_CONFIG_DIRS (else /etc/xdg) with a trailing '/'
};

// Resolves the folders from the environment now, creating the settings folder.
AppFolderSet ResolveAppFolders();

// Resolves them once per run; later calls do nothing. Safe from any thread.
void InitAppFolders();
const std::string& DocumentsFolder();
const std::string& AppDataFolder();
const std::string& UserSettingsFolder();
const std::string& CommonAppDataFolder();

// The user's music folder (XDG_MUSIC_DIR, else ~/Music) when it exists,
// else empty; read from the environment at each call.
std::string MusicFolder();

// The file in the settings folder; the bare name when that folder is unavailable.
std::string GetAppDataFilePath(const std::string& fileName);
// The file in the folder of the program's executable.
std::string GetProgramFolderFilePath(const std::string& fileName);
// The folder shared program components are installed under ("/usr/lib"),
// copied into a buffer of at least 260 bytes.
BOOL GetCommonFilesFolder(LPSTR buffer);

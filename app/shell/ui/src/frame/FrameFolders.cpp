#include "FrameFolders.h"

#include "shell/AppFolders.h"
#include "shell/LastUsedFolders.h"
#include "shellui/MainFrame.h"
#include "shellui/PathParts.h"
#include "shellui/WaveEditor.h"
#include "shellui/FrameServices.h"
#include "resource_app.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

char g_programFolder[260];
char g_songFileFolder[260];
char g_waveFileFolder[260];
char g_batchFileFolder[260];
char g_batchFolder[260];
char g_batchConvertedFolder[260];
char g_currentSongPath[260];

// A folder that does not fit is left out rather than cut into another
// folder's name.
void Keep(char (&buffer)[260], const std::string& folder)
{
    if (folder.size() >= sizeof buffer) {
        buffer[0] = '\0';
        return;
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
}

} // namespace

bool KeepProgramFolder(const std::string& folder)
{
    // A cut folder would name another one.
    if (folder.size() >= sizeof g_programFolder) {
        g_programFolder[0] = '\0';
        return false;
    }
    std::memcpy(g_programFolder, folder.c_str(), folder.size() + 1);
    return true;
}

void InitFrameFolders()
{
    const std::string programFolder = GetProgramFolderFilePath("");
    if (!KeepProgramFolder(programFolder))
        ShowErrorWithText(IDS_PROGRAM_FOLDER_TOO_LONG, programFolder.c_str());
    Keep(g_songFileFolder, GetSongFileFolder());
    Keep(g_waveFileFolder, GetWaveFileFolder());
    Keep(g_batchFileFolder, GetBatchFileFolder());
    Keep(g_batchFolder, GetBatchFolder());
    Keep(g_batchConvertedFolder, GetBatchConvertedFolder());
    g_currentSongPath[0] = '\0';
}

void SaveFrameFolders()
{
    SetSongFileFolder(g_songFileFolder);
    SetWaveFileFolder(g_waveFileFolder);
    SetBatchFileFolder(g_batchFileFolder);
    SetBatchFolder(g_batchFolder);
    SetBatchConvertedFolder(g_batchConvertedFolder);
}

char* SongFileFolderBuffer()
{
    return g_songFileFolder;
}

char* CurrentSongPathBuffer()
{
    return g_currentSongPath;
}

const char* GetProgramFolder()
{
    return g_programFolder;
}

const char* GetCurrentSongPath()
{
    return g_currentSongPath;
}

const char* GetSongFileFolderPath()
{
    return g_songFileFolder;
}

const char* GetWaveFileFolderPath()
{
    return g_waveFileFolder;
}

const char* GetBatchFileFolderPath()
{
    return g_batchFileFolder;
}

const char* GetBatchFolderPath()
{
    return g_batchFolder;
}

const char* GetBatchConvertedFolderPath()
{
    return g_batchConvertedFolder;
}

void RememberFileFolder(char* path)
{
    const PathParts parts = SplitPathParts(path);
    std::string folder = parts.folder;
    if (folder != "\\" && folder != "/" && !folder.empty())
        folder.pop_back();
    std::snprintf(g_songFileFolder, sizeof g_songFileFolder, "%s%s", parts.drive.c_str(), folder.c_str());
    std::snprintf(path, 260, "%s%s", parts.name.c_str(), parts.extension.c_str());
}

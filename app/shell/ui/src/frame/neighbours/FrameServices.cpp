#include "shellui/neighbours/FrameServices.h"

#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"

#include <string>

namespace {

void ReadFolder(LPCSTR key, const std::string& fallback, LPSTR buffer)
{
    ReadStringSetting("DirPath", key, fallback.c_str(), buffer, 260, kSettingsFileName, TRUE);
}

} // namespace

void GetSongFileFolder(LPSTR buffer)
{
    ReadFolder("SongFile", GetProgramFolderFilePath(""), buffer);
}

void GetWaveFileFolder(LPSTR buffer)
{
    ReadFolder("WaveFile", GetProgramFolderFilePath(""), buffer);
}

void GetBatchFileFolder(LPSTR buffer)
{
    ReadFolder("BatchFile", GetProgramFolderFilePath(""), buffer);
}

void GetBatchFolder(LPSTR buffer)
{
    ReadFolder("BatchDir", GetProgramFolderFilePath(""), buffer);
}

void GetBatchConvertedFolder(LPSTR buffer)
{
    ReadFolder("BatchConvertedDir", GetProgramFolderFilePath("BatchWrite"), buffer);
}

MidiPlayerState& TheMidiPlayerState()
{
    static MidiPlayerState state;
    return state;
}

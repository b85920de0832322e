#include "shellui/neighbours/FrameServices.h"

#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"

#include <cstring>
#include <string>

namespace {

// The callers' buffers hold 260 bytes: a stored folder that does not fit is
// refused for the default, never cut into another folder's name.
void ReadFolder(LPCSTR key, const std::string& fallback, LPSTR buffer)
{
    constexpr std::size_t kBuffer = 260;
    const std::string stored = ReadStringSettingCString("DirPath", key, fallback.c_str(), kSettingsFileName, TRUE);
    const std::string& folder = stored.size() < kBuffer ? stored : fallback;
    if (folder.size() >= kBuffer) {
        buffer[0] = '\0';
        return;
    }
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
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

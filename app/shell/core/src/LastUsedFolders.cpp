#include "shell/LastUsedFolders.h"

#include "shell/AppFolders.h"
#include "shell/SettingsStore.h"

namespace {

constexpr char kSection[] = "DirPath";

std::string Documents()
{
    InitAppFolders();
    return DocumentsFolder();
}

std::string Read(LPCSTR key, const std::string& fallback)
{
    return ReadStringSettingCString(kSection, key, fallback.c_str(), kSettingsFileName, TRUE);
}

BOOL Write(LPCSTR key, const std::string& text)
{
    return WriteStringSetting(kSection, key, text.c_str(), kSettingsFileName, TRUE);
}

} // namespace

std::string GetCdRipFolder()
{
    const std::string music = MusicFolder();
    return music.empty() ? Documents() : music;
}

std::string GetSongFileFolder()
{
    return Read("SongFile", Documents());
}

std::string GetWaveFileFolder()
{
    return Read("WaveFile", Documents());
}

std::string GetBatchFileFolder()
{
    return Read("BatchFile", Documents());
}

std::string GetBatchFolder()
{
    return Read("BatchDir", Documents());
}

std::string GetBatchConvertedFolder()
{
    std::string folder = Documents();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return Read("BatchConvertedDir", folder + "BatchWrite");
}

std::string GetCDTrackListFolder()
{
    return Read("CDTrackList", GetCdRipFolder());
}

std::string GetFileTreePath()
{
    return Read("FileTreePath", GetCdRipFolder());
}

BOOL SetSongFileFolder(const std::string& text)
{
    return Write("SongFile", text);
}

BOOL SetWaveFileFolder(const std::string& text)
{
    return Write("WaveFile", text);
}

BOOL SetBatchFileFolder(const std::string& text)
{
    return Write("BatchFile", text);
}

BOOL SetBatchFolder(const std::string& text)
{
    return Write("BatchDir", text);
}

BOOL SetBatchConvertedFolder(const std::string& text)
{
    return Write("BatchConvertedDir", text);
}

BOOL SetCDTrackListFolder(const std::string& text)
{
    return Write("CDTrackList", text);
}

BOOL SetFileTreePath(const std::string& text)
{
    return Write("FileTreePath", text);
}

// The folder (or path) last used for each kind of file, kept from one run to
// the next in the "DirPath" section of the settings. A key that is missing
// gives its default; a key stored empty gives the empty text.
#pragma once

#include "win32/types.h"

#include <string>

// The folder ripped discs go to: the user's music folder, else documents.
std::string GetCdRipFolder();

std::string GetSongFileFolder();       // "SongFile", the documents folder
std::string GetWaveFileFolder();       // "WaveFile", the documents folder
std::string GetBatchFileFolder();      // "BatchFile": a batch file's path, the documents folder
std::string GetBatchFolder();          // "BatchDir", the documents folder
std::string GetBatchConvertedFolder(); // "BatchConvertedDir", documents + "/BatchWrite"
std::string GetCDTrackListFolder();    // "CDTrackList", the rip folder
std::string GetFileTreePath();         // "FileTreePath", the rip folder

BOOL SetSongFileFolder(const std::string& text);
BOOL SetWaveFileFolder(const std::string& text);
BOOL SetBatchFileFolder(const std::string& text);
BOOL SetBatchFolder(const std::string& text);
BOOL SetBatchConvertedFolder(const std::string& text);
BOOL SetCDTrackListFolder(const std::string& text);
BOOL SetFileTreePath(const std::string& text);

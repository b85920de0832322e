// What the media browser's file list shows, without its window: one record
// per folder, audio file or drive, the listing of a folder, the order of the
// rows and the texts of their cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Images of the list's and the tree's strip.
enum FileListImage : int {
    kImageHardDisk = 0,
    kImageCd = 1,
    kImageRemovable = 2,
    kImageNetwork = 3,
    kImageComputer = 4,
    kImageFolder = 5,
    kImageOpenFolder = 6,
    kImageMusicFolder = 7,
    kImageAudioFile = 16,
};

struct FileListItem {
    std::string name;     // as shown
    std::string format;   // "Format" column; filled by the attribute worker for files
    std::string typeName; // the desktop's name of the extension
    bool hasSize = false;
    std::uint64_t size = 0;
    bool hasTime = false;
    std::int64_t lastWrite = 0; // seconds since 1970
    std::string info;           // tempo and key
    bool isContainer = false;   // folders and drives, ahead of files in either order
    bool pending = false;       // texts not read yet
    bool updated = false;       // new texts, row not repainted yet
    std::string fullPath;
    int sequence = 0; // insertion order
    int image = kImageAudioFile;
};

struct FileListing {
    std::vector<FileListItem> items; // in insertion order
    int entryCount = 0;              // non-hidden entries seen, rows or not
    bool filesSeen = false;          // a (non-hidden) file was among them
};

// Names of 2 to 13 characters keep their first character and lower-case the
// rest (MUSIC shows as Music); others, and names with non-ASCII bytes, stay.
std::string PrettifyShortName(const std::string& name);
// One of the browser's audio extensions (".wma" only when wmaAvailable).
bool IsBrowserAudioFile(const std::string& name, bool wmaAvailable);

// The folder's subfolders and audio files; hidden entries (leading dot) are
// left out. A path that names no folder gives no rows.
FileListing ListFolder(const std::string& folder, bool wmaAvailable, bool japanese);

// Sort keys are 1 to 6 (the column + 1), negative for descending.
int NextFileListSortKey(int currentKey, int column);
// Below 0, 0 or above 0 as a sorts before, with or after b.
int CompareFileListItems(const FileListItem& a, const FileListItem& b, int sortKey);
void SortFileListItems(std::vector<FileListItem>& items, int sortKey);

// "1,234,567" of "1234567".
std::string GroupThousands(const std::string& digits);
// The cell of column 0 to 5.
std::string FileListCellText(const FileListItem& item, int column);

// The format and loop texts of one audio file by its extension; false for
// an extension the list does not read.
bool ReadFileInfoTexts(const std::string& path, bool wmaAvailable, std::string* format, std::string* info);

#include "shellui/FileListModel.h"

#include "shellui/ResourceText.h"
#include "shellui/CapacityText.h"
#include "shellui/FileTypeNames.h"

#include "winui/CString.h"

#include "resource_mediabrowser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

constexpr std::array<const char*, 19> kAudioExtensions{
    ".wav", ".qrw", ".aif", ".aiff", ".au", ".snd", ".mp3", ".wma", ".ogg", ".m4a",
    ".aac", ".3gp", ".3g2", ".flac", ".dsf", ".dff", ".wsd", ".raw", ".pcm"};

std::string Extension(const std::string& name)
{
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return name.substr(dot);
}

bool SameText(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

int CompareText(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str());
}

template <typename T>
int CompareValues(T a, T b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

std::string PrettifyShortName(const std::string& name)
{
    if (name.size() < 2 || name.size() > 13)
        return name;
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return name;
    std::string pretty = name;
    std::transform(pretty.begin() + 1, pretty.end(), pretty.begin() + 1,
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return pretty;
}

bool IsBrowserAudioFile(const std::string& name, bool wmaAvailable)
{
    const std::string extension = Extension(name);
    if (SameText(extension, ".wma"))
        return wmaAvailable;
    return std::any_of(kAudioExtensions.begin(), kAudioExtensions.end(),
                       [&](const char* known) { return SameText(extension, known); });
}

FileListing ListFolder(const std::string& folder, bool wmaAvailable, bool japanese)
{
    FileListing listing;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return listing;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return listing;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string found = entry->d_name;
        if (found.empty() || found[0] == '.')
            continue; // hidden, and the folder itself and its parent
        const std::string path = JoinPath(folder, found);
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            continue;
        ++listing.entryCount;
        FileListItem item;
        item.fullPath = path;
        item.name = PrettifyShortName(found);
        item.hasTime = true;
        item.lastWrite = st.st_mtime;
        if (S_ISDIR(st.st_mode)) {
            item.format = LoadResourceText(IDS_FILELIST_FOLDER);
            item.isContainer = true;
            item.image = kImageFolder;
        } else {
            listing.filesSeen = true;
            // A named pipe, socket or device is no audio file, whatever its name.
            if (!S_ISREG(st.st_mode) || !IsBrowserAudioFile(found, wmaAvailable))
                continue;
            const std::string extension = Extension(found);
            item.typeName = FileTypeName(extension, japanese);
            if (SameText(extension, ".raw"))
                item.format = LoadResourceText(IDS_FILELIST_RAW);
            else if (SameText(extension, ".pcm"))
                item.format = LoadResourceText(IDS_FILELIST_PCM);
            item.hasSize = true;
            item.size = static_cast<std::uint64_t>(st.st_size);
            item.pending = true;
            item.image = kImageAudioFile;
        }
        item.sequence = static_cast<int>(listing.items.size());
        listing.items.push_back(std::move(item));
    }
    ::closedir(dir);
    return listing;
}

int NextFileListSortKey(int currentKey, int column)
{
    return column + 1 == std::abs(currentKey) ? -currentKey : column + 1;
}

int CompareFileListItems(const FileListItem& a, const FileListItem& b, int sortKey)
{
    if (a.isContainer != b.isContainer)
        return a.isContainer ? -1 : 1;
    int result = 0;
    switch (std::abs(sortKey)) {
    case 1: result = CompareText(a.name, b.name); break;
    case 2: result = CompareText(a.format, b.format); break;
    case 3: result = CompareText(a.typeName, b.typeName); break;
    case 4: result = CompareValues(a.hasSize ? a.size : 0, b.hasSize ? b.size : 0); break;
    case 5: result = CompareValues(a.hasTime ? a.lastWrite : -1, b.hasTime ? b.lastWrite : -1); break;
    default: break;
    }
    return sortKey < 0 ? -result : result;
}

void SortFileListItems(std::vector<FileListItem>& items, int sortKey)
{
    std::stable_sort(items.begin(), items.end(), [sortKey](const FileListItem& a, const FileListItem& b) {
        return CompareFileListItems(a, b, sortKey) < 0;
    });
}

std::string GroupThousands(const std::string& digits)
{
    std::string grouped;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string FileListCellText(const FileListItem& item, int column)
{
    switch (column) {
    case 0: return item.name;
    case 1: return item.format;
    case 2: return item.typeName;
    case 3:
        if (!item.hasSize)
            return " ";
        if (item.size > 0xFFFFFFFFull)
            return FormatCapacityText(static_cast<LONGLONG>(item.size), TRUE);
        return GroupThousands(std::to_string((item.size + 1023) / 1024)) + " KB";
    case 4: {
        if (!item.hasTime)
            return " ";
        const std::time_t t = static_cast<std::time_t>(item.lastWrite);
        std::tm local{};
        ::localtime_r(&t, &local);
        char text[32];
        std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d", local.tm_year % 100, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min);
        return text;
    }
    case 5: return item.info;
    default: return {};
    }
}

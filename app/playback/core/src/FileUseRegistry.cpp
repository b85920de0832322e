#include "playback/FileUseRegistry.h"

#include <strings.h>

std::string CFileUseRegistry::FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return "";
    // A root ("/" or "X:\") keeps its separator.
    if (slash == 0 || (slash == 2 && path[1] == ':'))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

CFileUseRegistry::File* CFileUseRegistry::FindFile(LPCSTR path)
{
    for (File& file : files_)
        if (::strcasecmp(file.name.c_str(), path) == 0)
            return &file;
    return nullptr;
}

CFileUseRegistry::Watch* CFileUseRegistry::FindWatch(const std::string& folder, BOOL subtree)
{
    for (Watch& watch : watches_)
        if (::strcasecmp(watch.folder.c_str(), folder.c_str()) == 0 && (watch.subtree != 0) == (subtree != 0))
            return &watch;
    return nullptr;
}

int CFileUseRegistry::AddFile(LPCSTR path, BOOL subtree)
{
    if (!path)
        return 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (File* file = FindFile(path))
            ++file->references;
        else
            files_.push_back(File{path, 1, 0});
    }
    return AddWatch(FolderOf(path).c_str(), subtree);
}

int CFileUseRegistry::RemoveFile(LPCSTR path, BOOL subtree)
{
    if (!path)
        return 0;
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (File* file = FindFile(path); file && --file->references <= 0)
            files_.remove_if([file](const File& f) { return &f == file; });
    }
    return RemoveWatch(FolderOf(path).c_str(), subtree);
}

int CFileUseRegistry::AddWatch(LPCSTR folder, BOOL subtree)
{
    if (!folder)
        return 0;
    std::lock_guard<std::mutex> hold(lock_);
    if (Watch* watch = FindWatch(folder, subtree)) {
        ++watch->references;
        watch->removePending = 0;
        return 1;
    }
    watches_.push_back(Watch{folder, subtree ? 1 : 0, 1, 0});
    return 1;
}

int CFileUseRegistry::RemoveWatch(LPCSTR folder, BOOL subtree)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (!folder) {
        for (Watch& watch : watches_) {
            watch.references = 0;
            watch.removePending = 1;
        }
        files_.clear();
        return 1;
    }
    Watch* watch = FindWatch(folder, subtree);
    if (!watch)
        return 0;
    if (--watch->references <= 0)
        watch->removePending = 1;
    return 1;
}

int CFileUseRegistry::GetNumber(LPCSTR path, WORD* state)
{
    if (!path)
        return 0;
    std::lock_guard<std::mutex> hold(lock_);
    const File* file = FindFile(path);
    if (!file)
        return 0;
    if (state)
        *state = file->state;
    return 1;
}

int CFileUseRegistry::SetNumber(LPCSTR path, int state)
{
    if (!path)
        return 0;
    std::lock_guard<std::mutex> hold(lock_);
    File* file = FindFile(path);
    if (!file)
        return 0;
    file->state = static_cast<WORD>(state & 0xFFFF);
    return 1;
}

void CFileUseRegistry::ClearFiles()
{
    std::lock_guard<std::mutex> hold(lock_);
    files_.clear();
}

int CFileUseRegistry::GetReferenceCount(LPCSTR path)
{
    if (!path)
        return 0;
    std::lock_guard<std::mutex> hold(lock_);
    const File* file = FindFile(path);
    return file ? file->references : 0;
}

int CFileUseRegistry::GetWatchCount(LPCSTR folder, BOOL subtree, BOOL* removePending)
{
    std::lock_guard<std::mutex> hold(lock_);
    const Watch* watch = folder ? FindWatch(folder, subtree) : nullptr;
    if (removePending)
        *removePending = watch ? watch->removePending : FALSE;
    return watch ? watch->references : -1;
}

// Which audio files the song tracks use, with a reference count and a 16-bit
// state word per file name (compared without case), and which folders are
// watched for changes. Every operation holds the registry's lock.
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <list>
#include <mutex>
#include <string>

class CFileUseRegistry {
public:
    CFileUseRegistry() = default;
    ~CFileUseRegistry() = default;
    CFileUseRegistry(const CFileUseRegistry&) = delete;
    CFileUseRegistry& operator=(const CFileUseRegistry&) = delete;

    // One more reference to the name, then a watch on its folder; 1, or 0
    // when the watch cannot be added.
    int AddFile(LPCSTR path, BOOL subtree);
    // One reference less (the entry goes at 0), then the folder's watch.
    int RemoveFile(LPCSTR path, BOOL subtree);
    // A watch is named by folder and subtree flag together.
    int AddWatch(LPCSTR folder, BOOL subtree);
    // Null folder: every watch to 0 and remove-pending, the file list cleared.
    // 0 for a folder not registered.
    int RemoveWatch(LPCSTR folder, BOOL subtree);
    int RemoveAllWatches() { return RemoveWatch(nullptr, FALSE); }
    // 1 when the name is known.
    int GetNumber(LPCSTR path, WORD* state);
    int SetNumber(LPCSTR path, int state);
    void ClearFiles();

    int GetReferenceCount(LPCSTR path);
    // The watch's count; -1 when there is none. removePending out when given.
    int GetWatchCount(LPCSTR folder, BOOL subtree, BOOL* removePending = nullptr);

    // The drive and directory of a file name without the trailing separator;
    // a root keeps it.
    static std::string FolderOf(const std::string& path);

private:
    struct Watch {
        std::string folder;
        int subtree = 0;
        int references = 0;
        int removePending = 0;
    };
    struct File {
        std::string name;
        int references = 0;
        WORD state = 0;
    };

    File* FindFile(LPCSTR path);
    Watch* FindWatch(const std::string& folder, BOOL subtree);

    std::mutex lock_;
    std::list<Watch> watches_;
    std::list<File> files_;
};

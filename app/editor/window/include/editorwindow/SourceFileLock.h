// An advisory lock on the file a document reads, so that other editors of
// the same file (in this program or another) see that it is being edited.
// It never stops anyone from reading the file.
#pragma once

#include <string>

class SourceFileLock {
public:
    SourceFileLock() = default;
    ~SourceFileLock() { Release(); }
    SourceFileLock(const SourceFileLock&) = delete;
    SourceFileLock& operator=(const SourceFileLock&) = delete;

    // False when another holder has the file locked, or it cannot be opened.
    bool Acquire(const std::string& path);
    void Release();
    bool Held() const { return fd_ >= 0; }
    // The lock is held on the file at path (by any name of it).
    bool Covers(const std::string& path) const;

private:
    int fd_ = -1;
};

// Another holder (an editor of this program or another) has the file locked.
bool LockedByAnother(const std::string& path);

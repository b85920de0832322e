// A file rewritten through a temporary file: at the guard's end the
// temporary file replaces the target when the work committed, else it goes.
// The target is replaced as ReplaceFileWith does, keeping its identity.
#pragma once

#include <string>

class FileReplaceGuard {
public:
    FileReplaceGuard() = default;
    FileReplaceGuard(const FileReplaceGuard&) = delete;
    FileReplaceGuard& operator=(const FileReplaceGuard&) = delete;
    ~FileReplaceGuard();

    void SetPaths(std::string target, std::string temporary);
    void SetCommit(bool commit) { commit_ = commit; }

    // The temporary file over the target; false (both left as they are) when it cannot move.
    bool Commit();
    // Deletes the temporary file.
    void Discard();

private:
    bool commit_ = false;
    std::string target_;
    std::string temporary_;
};

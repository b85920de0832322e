// Saves that rewrite their target in place leave it, while they run, neither
// the old file nor the new one. Before the first byte changes, such a save
// notes the target and its whole new copy in the records folder; the next
// start finishes a save whose run was killed from that copy.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Notes one in-place rewrite for as long as the object lives, unless kept.
class InPlaceSaveRecord {
public:
    // Written and on disk when the constructor returns, or not at all (Written() false).
    InPlaceSaveRecord(const std::string& recordsFolder, const std::string& target, const std::string& copy,
                      off_t size);
    ~InPlaceSaveRecord();
    InPlaceSaveRecord(const InPlaceSaveRecord&) = delete;
    InPlaceSaveRecord& operator=(const InPlaceSaveRecord&) = delete;

    bool Written() const { return !record_.empty(); }
    // The rewrite failed and the copy stays: the next start finishes it.
    void Keep() { record_.clear(); }

private:
    std::string record_;
};

struct MendedSave {
    std::string target;
    std::string copy;
    int error = 0; // 0: the target now holds the copy, which is gone; else the copy stays
};

// Finishes the in-place rewrites that runs no longer alive left, from their
// copies; what was done, one entry for each target that was touched.
std::vector<MendedSave> MendInterruptedSaves(const std::string& recordsFolder);

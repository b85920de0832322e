// Putting a finished temporary copy in the place of a file while keeping what
// makes it that file for its users: the real file behind a symbolic link, its
// mode, owner and group, and its other names (hard links). The new contents
// reach the disk before they take the name, and the name change reaches it
// after. The old contents can be kept readable under a second name first.
#pragma once

#include <string>

// The file a save to path writes: path with its symbolic links followed; a
// dangling link gives the file it names, to be created.
std::string ResolveSaveTarget(const std::string& path);

// The temporary copy of a save to target, beside it: "target.saving-PID".
std::string SavingTemporaryName(const std::string& target);

// False when target exists and this process may not write it.
bool TargetWritable(const std::string& target);

struct FileReplaceResult {
    int error = 0; // 0 done; otherwise the errno of the step that failed
    // The target was written in place and that failed part-way: the new
    // contents stay whole in this file for the user, and the old ones only
    // under keepOldAs (which is then left).
    std::string rescued;
};

// Moves temporary over target (both on one file system). With keepOldAs
// non-empty, the old contents of an existing target stay readable under that
// name (a hard link when possible, else a copy) before anything changes.
// The target is written in place (after its new size is reserved) when it
// has other hard links or its owner or group cannot be given to the copy;
// otherwise the copy takes the target's mode, owner and group and is renamed
// over it. On failure before the target changed, target and old contents
// are as they were and temporary is left for the caller. An in-place write
// is noted in recordsFolder while it runs (see InterruptedSaves.h); without
// a record it does not start.
FileReplaceResult ReplaceFileWith(const std::string& temporary, const std::string& target,
                                  const std::string& keepOldAs, const std::string& recordsFolder);

#include "editor/FileReplaceGuard.h"

#include "editor/FileReplacement.h"
#include "editor/StaleSaveCopies.h"

#include <cstdio>
#include <utility>

FileReplaceGuard::~FileReplaceGuard()
{
    if (commit_ && !target_.empty() && !temporary_.empty())
        Commit();
    else
        Discard();
}

void FileReplaceGuard::SetPaths(std::string target, std::string temporary)
{
    target_ = std::move(target);
    temporary_ = std::move(temporary);
}

bool FileReplaceGuard::Commit()
{
    // The target stays the user's file: its links, mode and owner are kept.
    if (ReplaceFileWith(temporary_, ResolveSaveTarget(target_), std::string(), SaveCopyRecordsFolder()).error != 0)
        return false;
    temporary_.clear();
    return true;
}

void FileReplaceGuard::Discard()
{
    if (!temporary_.empty())
        std::remove(temporary_.c_str());
    temporary_.clear();
}

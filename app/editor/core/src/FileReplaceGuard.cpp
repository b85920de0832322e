#include "editor/FileReplaceGuard.h"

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
    // rename replaces the target in one step: never a moment without it.
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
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

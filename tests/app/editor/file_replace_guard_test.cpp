// The temporary file replaces the target only when committed, and a move
// that fails keeps the target.
#include "TempDir.h"
#include "editor/FileReplaceGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(FileReplaceGuardTest, CommitReplacesTheTargetAndDiscardLeavesIt)
{
    TempDir dir;
    const std::string target = dir.file("target.wav"), temporary = dir.file("target.tmp");
    for (const bool commit : {false, true}) {
        Write(target, "old");
        Write(temporary, "new");
        {
            FileReplaceGuard guard;
            guard.SetPaths(target, temporary);
            guard.SetCommit(commit);
        }
        EXPECT_EQ(Read(target), commit ? "new" : "old");
        EXPECT_FALSE(std::filesystem::exists(temporary));
    }
}

TEST(FileReplaceGuardTest, AMoveThatFailsKeepsTheTarget)
{
    TempDir dir;
    const std::string target = dir.file("target.wav");
    Write(target, "old");
    {
        FileReplaceGuard guard;
        // The temporary file is missing, so it cannot move.
        guard.SetPaths(target, dir.file("never-written.tmp"));
        guard.SetCommit(true);
        EXPECT_FALSE(guard.Commit());
    }
    EXPECT_EQ(Read(target), "old");
}

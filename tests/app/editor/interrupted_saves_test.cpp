// A save that rewrites its target in place and is killed on the way leaves
// the target neither version; the next start finishes it from the kept copy
// and removes the copy, whatever stage the kill met.
#include "TempDir.h"
#include "editor/FileReplacement.h"
#include "editor/InterruptedSaves.h"
#include "editor/StaleSaveCopies.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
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

// Files of the folder whose names hold infix.
int CountNamed(const std::string& folder, const std::string& infix)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(infix) != std::string::npos)
            ++count;
    return count;
}

// The record a killed run leaves: written by a process that ends at once.
void RecordOfEndedRun(const std::string& records, const std::string& target, const std::string& copy, off_t size)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const InPlaceSaveRecord record(records, target, copy, size);
        ::_exit(record.Written() ? 0 : 1); // no destructor: the record stays
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

void SleepMicroseconds(long micros)
{
    const timespec pause{micros / 1000000, (micros % 1000000) * 1000};
    ::nanosleep(&pause, nullptr);
}

} // namespace

TEST(InterruptedSavesTest, EachStageOfAnInPlaceRewriteIsFinishedFromTheCopy)
{
    const std::string oldContents(3000, 'o');
    const std::string newContents(5000, 'n');
    struct Stage {
        const char* what;
        std::string target; // as the kill left it
    };
    const Stage stages[] = {
        {"before the first byte changed", oldContents},
        {"after the new size was reserved", oldContents + std::string(2000, '\0')},
        {"part-way through the rewrite", newContents.substr(0, 2048) + oldContents.substr(2048) + std::string(2000, '\0')},
        {"rewritten, the copy not yet removed", newContents},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.what);
        TempDir dir;
        const std::string records = dir.file("records");
        const std::string target = dir.file("song.wav");
        const std::string copy = target + ".saved-1";
        Write(target, stage.target);
        std::filesystem::create_hard_link(target, dir.file("alias.wav"));
        Write(copy, newContents);
        RecordOfEndedRun(records, target, copy, static_cast<off_t>(newContents.size()));

        const std::vector<MendedSave> mended = MendInterruptedSaves(records);
        ASSERT_EQ(mended.size(), 1u);
        EXPECT_EQ(mended[0].target, target);
        EXPECT_EQ(mended[0].error, 0);
        EXPECT_EQ(Read(target), newContents);
        EXPECT_EQ(Read(dir.file("alias.wav")), newContents); // the same file still
        EXPECT_FALSE(std::filesystem::exists(copy));
        EXPECT_TRUE(std::filesystem::is_empty(records));
        EXPECT_TRUE(MendInterruptedSaves(records).empty()); // told once
    }
}

TEST(InterruptedSavesTest, RecordsThatNeedNothingOrCannotBeFinishedLeaveTheFilesAlone)
{
    TempDir dir;
    const std::string records = dir.file("records");
    const std::string target = dir.file("song.wav");
    Write(target, "whole new");
    // The save reached its end and only the record was left.
    RecordOfEndedRun(records, target, target + ".saved-1", 9);
    EXPECT_TRUE(MendInterruptedSaves(records).empty());
    EXPECT_EQ(Read(target), "whole new");
    EXPECT_TRUE(std::filesystem::is_empty(records));

    // A copy that is not what the save recorded is not written over the file.
    const std::string shortCopy = target + ".saved-2";
    Write(shortCopy, "trunc");
    RecordOfEndedRun(records, target, shortCopy, 9);
    const std::vector<MendedSave> mended = MendInterruptedSaves(records);
    ASSERT_EQ(mended.size(), 1u);
    EXPECT_NE(mended[0].error, 0);
    EXPECT_EQ(mended[0].copy, shortCopy);
    EXPECT_EQ(Read(target), "whole new");
    EXPECT_TRUE(std::filesystem::exists(shortCopy));

    // A run still saving is not disturbed.
    const InPlaceSaveRecord running(records, target, shortCopy, 5);
    ASSERT_TRUE(running.Written());
    EXPECT_TRUE(MendInterruptedSaves(records).empty());
    EXPECT_EQ(CountNamed(records, "inplace-"), 1);
}

TEST(InterruptedSavesTest, AKilledInPlaceSaveEndsWithOneWholeVersionAfterTheNextStart)
{
    // Large enough that kills spread over the run meet the rewrite itself.
    const std::string oldContents(1 << 20, 'o');
    const std::string newContents(3 << 19, 'n');
    auto saveInChild = [&](const TempDir& dir) {
        const std::string target = dir.file("song.wav");
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string temporary = SavingTemporaryName(target);
            Write(temporary, newContents);
            ::_exit(ReplaceFileWith(temporary, target, std::string(), dir.file("records")).error == 0 ? 0 : 1);
        }
        return child;
    };
    auto prepare = [&](const TempDir& dir) {
        Write(dir.file("song.wav"), oldContents);
        std::filesystem::create_hard_link(dir.file("song.wav"), dir.file("alias.wav"));
    };
    long fullRun = 0;
    {
        TempDir dir;
        prepare(dir);
        const auto began = std::chrono::steady_clock::now();
        const pid_t child = saveInChild(dir);
        int status = -1;
        ::waitpid(child, &status, 0);
        fullRun = static_cast<long>(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - began).count());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int step = 0; step <= 12; ++step) {
        SCOPED_TRACE(step);
        TempDir dir;
        prepare(dir);
        const pid_t child = saveInChild(dir);
        SleepMicroseconds(fullRun * step / 10);
        ::kill(child, SIGKILL);
        int status = -1;
        ::waitpid(child, &status, 0);

        for (const MendedSave& save : MendInterruptedSaves(dir.file("records")))
            EXPECT_EQ(save.error, 0);
        RemoveCopiesOfEndedRuns(dir.file("records"));
        const std::string now = Read(dir.file("song.wav"));
        EXPECT_TRUE(now == oldContents || now == newContents) << "a file of " << now.size() << " bytes";
        EXPECT_EQ(Read(dir.file("alias.wav")), now);
        EXPECT_EQ(CountNamed(dir.path(), ".saved-"), 0);
    }
}

// The temporary copies of saves whose run was killed go, at start through
// the records the saves left and before a save beside its target; copies of
// running processes and files of other names stay.
#include "TempDir.h"
#include "editor/StaleSaveCopies.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The number of a process that has ended.
long EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

void Touch(const std::string& path, const std::string& text = "x")
{
    std::ofstream(path) << text;
}

} // namespace

TEST(StaleSaveCopiesTest, CopiesBesideTheTargetGoOnlyWhenTheirRunEnded)
{
    TempDir dir;
    const std::string ended = std::to_string(EndedProcess());
    const std::string running = std::to_string(::getppid());
    const std::string target = dir.file("song.wav");
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"song.wav.saving-" + ended, true},
        {"song.wav.saving-" + running, false},                    // another run still writes it
        {"song.wav.saving-" + std::to_string(::getpid()), false}, // ours
        {"other.wav.saving-" + ended, false},                     // another target's
        {"song.wav.saving-" + ended + ".bak", false},
        {"song.wav.saving-", false},
        {"song.wav", false},
    };
    for (const Case& c : cases)
        Touch(dir.file(c.name));
    EXPECT_EQ(RemoveStaleCopiesBeside(target), 1);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.removed) << c.name;
}

TEST(StaleSaveCopiesTest, TheStartRemovesTheCopiesOfEndedRunsThroughTheirRecords)
{
    TempDir dir;
    const std::string records = dir.file("records");
    const long ended = EndedProcess();
    const std::string endedCopy = dir.file("a.wav.saving-" + std::to_string(ended));
    const std::string ownCopy = dir.file("b.wav.saving-" + std::to_string(::getpid()));
    const std::string foreign = dir.file("c.wav"); // a record must not delete what no save made
    Touch(endedCopy);
    Touch(ownCopy);
    Touch(foreign);
    std::filesystem::create_directories(records);
    Touch(records + "/" + std::to_string(ended) + "-1", endedCopy);
    Touch(records + "/" + std::to_string(ended) + "-2", foreign);
    {
        const SaveCopyRecord record(records, ownCopy);
        EXPECT_EQ(RemoveCopiesOfEndedRuns(records), 1);
        EXPECT_FALSE(std::filesystem::exists(endedCopy));
        EXPECT_TRUE(std::filesystem::exists(ownCopy));
        EXPECT_TRUE(std::filesystem::exists(foreign));
        // The ended run's records went with it; the running save's stays until it ends.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(records), {}), 1);
    }
    EXPECT_TRUE(std::filesystem::is_empty(records));
}

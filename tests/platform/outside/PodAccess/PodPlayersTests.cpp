// Players found in their folders, their songs read back as libgpod wrote
// them, players coming and going, and refusals.
#include "BuiltPlayer.h"
#include "TempDir.h"

#include "PodAccess/PodPlayers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Or(const char* text)
{
    return text != nullptr ? text : "(none)";
}

class PodPlayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source_ = dir_.path() + "/song.mp3";
        std::ofstream(source_, std::ios::binary) << std::string(5000, '\x5A');
        first_ = dir_.path() + "/first";
        second_ = dir_.path() + "/second";
        plain_ = dir_.path() + "/plain";
        for (const std::string& folder : {first_, second_, plain_})
            std::filesystem::create_directories(folder);
        ASSERT_TRUE(BuildPlayer(first_, "Blue Player",
                                {{source_, "Dock", "Mia", "Harbour", "Jazz", "MPEG audio file", 185, 3},
                                 {source_, "\xE5\xA4\x9C", "", "", "", "", 7, 0}}));
        ASSERT_TRUE(BuildPlayer(second_, "Red Player", {}));
        setenv("QA_POD_MOUNTS", (first_ + ":" + plain_ + ":" + second_).c_str(), 1);
    }
    void TearDown() override { unsetenv("QA_POD_MOUNTS"); }

    TempDir dir_;
    std::string source_, first_, second_, plain_;
};

TEST_F(PodPlayersTest, ListsThePlayersWithTheirNamesAndSongs)
{
    POD_HANDLE pod = pod_Init();
    ASSERT_EQ(pod_Count(pod), 2); // the folder without a song database is no player
    const int drive = pod_Drive(pod, 0);
    char name[1024];
    pod_Name(pod, drive, name, sizeof name);
    EXPECT_STREQ(name, "Blue Player");
    pod_Name(pod, pod_Drive(pod, 1), name, sizeof name);
    EXPECT_STREQ(name, "Red Player");
    pod_Name(pod, drive, name, 5);
    EXPECT_STREQ(name, "Blue");

    EXPECT_EQ(pod_TrackCount(pod, drive), 0); // nothing before the read
    ASSERT_NE(pod_Read(pod, drive), 0);
    ASSERT_EQ(pod_TrackCount(pod, drive), 2);
    EXPECT_EQ(Or(pod_TrackName(pod, drive, 0)), "Dock");
    EXPECT_EQ(Or(pod_TrackArtist(pod, drive, 0)), "Mia");
    EXPECT_EQ(Or(pod_TrackAlbum(pod, drive, 0)), "Harbour");
    EXPECT_EQ(Or(pod_TrackGenre(pod, drive, 0)), "Jazz");
    EXPECT_EQ(Or(pod_TrackType(pod, drive, 0)), "MPEG audio file");
    EXPECT_EQ(pod_TrackSecond(pod, drive, 0), 185u);
    EXPECT_EQ(pod_TrackNumber(pod, drive, 0), 3);
    EXPECT_EQ(Or(pod_TrackName(pod, drive, 1)), "\xE5\xA4\x9C");
    for (const char* missing : {pod_TrackArtist(pod, drive, 1), pod_TrackAlbum(pod, drive, 1),
                                pod_TrackGenre(pod, drive, 1), pod_TrackType(pod, drive, 1)})
        EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(pod_TrackName(pod, drive, 2), nullptr);
    EXPECT_EQ(pod_TrackSecond(pod, drive, -1), 0u);

    char path[4096];
    const int length = pod_TrackPath(pod, drive, 0, path, sizeof path);
    ASSERT_GT(length, 0);
    EXPECT_EQ(std::string(path).rfind(first_ + "/iPod_Control/Music/", 0), 0u) << path;
    EXPECT_EQ(Bytes(path), Bytes(source_));
    EXPECT_EQ(pod_TrackPath(pod, drive, 0, path, length), 0); // no room for the terminator
    EXPECT_EQ(pod_Exit(pod), 0);
}

TEST_F(PodPlayersTest, APlayerGoneIsReportedOnceAndTheOtherKeepsItsDrive)
{
    POD_HANDLE pod = pod_Init();
    ASSERT_EQ(pod_Count(pod), 2);
    const int blue = pod_Drive(pod, 0);
    ASSERT_NE(pod_Read(pod, blue), 0);
    EXPECT_EQ(pod_DeviceCheck(pod), 0);
    std::filesystem::remove_all(second_);
    EXPECT_NE(pod_DeviceCheck(pod), 0);
    EXPECT_EQ(pod_DeviceCheck(pod), 0);
    ASSERT_EQ(pod_Count(pod), 1);
    EXPECT_EQ(pod_Drive(pod, 0), blue);
    EXPECT_EQ(pod_TrackCount(pod, blue), 2); // still loaded
    std::filesystem::remove_all(first_);
    EXPECT_NE(pod_DeviceCheck(pod), 0);
    EXPECT_EQ(pod_Count(pod), 0);
    EXPECT_EQ(pod_Drive(pod, 0), -1);
    EXPECT_EQ(pod_Read(pod, blue), 0);
    pod_Exit(pod);
}

TEST_F(PodPlayersTest, UnknownDrivesAndFoldersThatAreNoMountAreRefused)
{
    POD_HANDLE pod = pod_Init();
    EXPECT_EQ(pod_Read(pod, 99), 0);
    char name[16] = "x";
    pod_Name(pod, 99, name, sizeof name);
    EXPECT_STREQ(name, "");
    EXPECT_NE(pod_Eject(pod, 99), 0);
    EXPECT_NE(pod_Eject(pod, pod_Drive(pod, 0)), 0); // a plain folder cannot be ejected
    EXPECT_EQ(pod_Count(nullptr), 0);
    pod_Exit(pod);
}

} // namespace

// The file-use registry: names counted without case, folders watched once
// per folder and subtree flag.
#include "playback/FileUseRegistry.h"

#include <gtest/gtest.h>

TEST(FileUseRegistryTest, NamesInAnotherCaseCountAsTheSameFileAndShareTheirFolderWatch)
{
    CFileUseRegistry registry;
    EXPECT_EQ(registry.AddFile("/music/Take.wav", FALSE), 1);
    EXPECT_EQ(registry.AddFile("/MUSIC/take.WAV", FALSE), 1);
    EXPECT_EQ(registry.GetReferenceCount("/music/take.wav"), 2);
    EXPECT_EQ(registry.GetWatchCount("/music", FALSE), 2);
    EXPECT_EQ(registry.GetWatchCount("/music", TRUE), -1);

    EXPECT_EQ(registry.SetNumber("/music/take.wav", 0x10102), 1);
    WORD state = 0;
    EXPECT_EQ(registry.GetNumber("/Music/Take.wav", &state), 1);
    EXPECT_EQ(state, 0x0102);
    EXPECT_EQ(registry.SetNumber("/music/other.wav", 1), 0);

    registry.RemoveFile("/music/take.wav", FALSE);
    registry.RemoveFile("/music/take.wav", FALSE);
    EXPECT_EQ(registry.GetNumber("/music/take.wav", &state), 0);
    BOOL pending = FALSE;
    EXPECT_EQ(registry.GetWatchCount("/music", FALSE, &pending), 0);
    EXPECT_TRUE(pending);
}

TEST(FileUseRegistryTest, RootsKeepTheirSeparatorAndUnknownWatchesChangeNothing)
{
    EXPECT_EQ(CFileUseRegistry::FolderOf("X:\\a.wav"), "X:\\");
    EXPECT_EQ(CFileUseRegistry::FolderOf("/a.wav"), "/");
    EXPECT_EQ(CFileUseRegistry::FolderOf("/music/a.wav"), "/music");
    CFileUseRegistry registry;
    registry.AddFile("/a.wav", FALSE);
    EXPECT_EQ(registry.GetWatchCount("/", FALSE), 1);
    EXPECT_EQ(registry.RemoveWatch("/nowhere", FALSE), 0);
    EXPECT_EQ(registry.GetWatchCount("/", FALSE), 1);
    EXPECT_EQ(registry.RemoveAllWatches(), 1);
    EXPECT_EQ(registry.GetReferenceCount("/a.wav"), 0);
}

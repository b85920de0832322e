// The file-use registry: names counted without case, folders watched once
// per folder and subtree flag; the load queue that keeps it.
#include "PlaybackFixture.h"
#include "playback/AudioFileLoadQueue.h"
#include "playback/AudioFileMemoryCache.h"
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

TEST(AudioFileLoadQueueTest, LoadsOfUncachedFilesAreDroppedUnlessDirectAndTheRegistryFollows)
{
    TempDir dir;
    const std::string path = dir.path() + "/take.wav";
    WritePlainWave(path, 2, 44100, 16, std::vector<std::int32_t>(200, 5));
    CAudioFileMemoryCache cache;
    ASSERT_TRUE(cache.SetFormat(nullptr, Pcm(2, 44100, 16)));
    CFileUseRegistry registry;
    CAudioFileLoadQueue queue(&cache, &registry);

    EXPECT_EQ(queue.PostLoad(nullptr, path.c_str()), 1);
    EXPECT_EQ(queue.Pending(), 0u);
    EXPECT_EQ(registry.GetReferenceCount(path.c_str()), 0);

    queue.SetDirectMode(true);
    EXPECT_EQ(queue.PostRequest(nullptr, kAddThenLoadFile, path.c_str()), 1);
    EXPECT_EQ(queue.PostRequest(nullptr, kReleaseFileName, path.c_str()), 1);
    EXPECT_EQ(queue.PostRequest(nullptr, kClearAllWatches, ""), 1);
    AudioFileLoadRequest request;
    ASSERT_TRUE(queue.TakeRequest(&request, 100));
    EXPECT_EQ(request.type, kAddAndLoadFile);
    EXPECT_EQ(request.path, path);
    EXPECT_TRUE(request.windowGone);
    ASSERT_TRUE(queue.TakeRequest(&request, 100));
    EXPECT_EQ(request.type, kReleaseFileName);
    ASSERT_TRUE(queue.TakeRequest(&request, 100));
    EXPECT_EQ(request.id, 2);
    EXPECT_FALSE(queue.TakeRequest(&request, 10));
    EXPECT_EQ(registry.GetReferenceCount(path.c_str()), 0);
    // A rename without a backing file fails, and is never queued.
    EXPECT_EQ(queue.PostRequest(nullptr, kRenameBackingFile, (dir.path() + "/new.wav").c_str()), 0);
    EXPECT_EQ(queue.Pending(), 0u);
}

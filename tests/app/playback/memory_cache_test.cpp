#include "EngineWaveWriter.h"
#include "TempDir.h"
#include "playback/AudioFileMemoryCache.h"
#include "shell/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

namespace {

std::vector<std::int32_t> Ramp(int frames, int channels, int offset)
{
    std::vector<std::int32_t> samples;
    for (int n = 0; n < frames * channels; ++n)
        samples.push_back((offset + n * 7) % 30000 - 15000);
    return samples;
}

class MemoryCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cache.SetFormat(nullptr, PcmFormat(2, 44100, 16)));
        ASSERT_TRUE(WriteEngineWave(dir.file("a.wav"), 2, 44100, 16, Ramp(500, 2, 0)));
        ASSERT_TRUE(WriteEngineWave(dir.file("b.tmp"), 2, 44100, 16, Ramp(300, 2, 99)));
    }
    void TearDown() override { WriteStringSetting("Settings", "WaveOnMemory", nullptr, kSettingsFileName, TRUE); }

    int Refs(const std::string& path)
    {
        int count = -1;
        return cache.GetRefCount(path.c_str(), &count) ? count : -1;
    }

    TempDir dir;
    CAudioFileMemoryCache cache;
};

TEST_F(MemoryCacheTest, LoadHoldsTheFileSamplesAndCountsReferences)
{
    const std::string path = dir.file("a.wav");
    ASSERT_EQ(cache.Load(path.c_str(), 0), 1);
    const void* image = nullptr;
    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    std::int64_t bytes = 0;
    ASSERT_EQ(cache.Lookup(path.c_str(), &bytes, &image, &format, &frames), 1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(frames, 500);
    EXPECT_EQ(bytes, 2000);
    EXPECT_EQ(format.nChannels, 2);
    EXPECT_EQ(format.wBitsPerSample, 16);
    const std::vector<unsigned char> expected = PackSamples(Ramp(500, 2, 0), 16);
    EXPECT_EQ(std::memcmp(image, expected.data(), expected.size()), 0);

    EXPECT_EQ(cache.Load(path.c_str(), 0), 1);
    EXPECT_EQ(Refs(path), 2);
    EXPECT_EQ(cache.Release(path.c_str(), FALSE), 1);
    EXPECT_EQ(Refs(path), 1);
    EXPECT_EQ(cache.Release(path.c_str(), FALSE), 1);
    EXPECT_EQ(cache.Lookup(path.c_str(), nullptr, nullptr, nullptr, nullptr), 0) << "the last release takes the entry";
    EXPECT_EQ(cache.Release(path.c_str(), FALSE), 0) << "no reference left to drop";
    EXPECT_EQ(cache.Release(path.c_str(), TRUE), 0);
    ASSERT_EQ(cache.Load(path.c_str(), 0), 1);
    EXPECT_EQ(cache.Release(path.c_str(), TRUE), 1) << "forced, whatever the references";
    EXPECT_EQ(cache.Lookup(path.c_str(), nullptr, nullptr, nullptr, nullptr), 0);

    AudioFileCacheUsage usage;
    cache.GetUsage(&usage);
    EXPECT_EQ(usage.withImage.count, 0);
}

TEST_F(MemoryCacheTest, MissingFileLeavesNoEntry)
{
    EXPECT_EQ(cache.Load(dir.file("none.wav").c_str(), 0), 0);
    EXPECT_EQ(cache.Lookup(dir.file("none.wav").c_str(), nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(cache.Release(dir.file("none.wav").c_str(), FALSE), 0);
}

TEST_F(MemoryCacheTest, SwitchedOffEveryLoadEndsAsReferencedPlaceholder)
{
    WriteIntSetting("Settings", "WaveOnMemory", 0, kSettingsFileName, TRUE);
    const std::string path = dir.file("a.wav");
    EXPECT_EQ(cache.Load(path.c_str(), 0), 0);
    const void* image = &path;
    std::int64_t frames = -1;
    ASSERT_EQ(cache.Lookup(path.c_str(), nullptr, &image, nullptr, &frames), 1);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(Refs(path), 1);
    AudioFileCacheUsage usage;
    cache.GetUsage(&usage);
    EXPECT_EQ(usage.withoutImage.count, 1);
    EXPECT_EQ(usage.withoutImage.bytes, 500u * 4u);
}

TEST_F(MemoryCacheTest, NewerFileReplacesEntryAndKeepsItsReferences)
{
    const std::string path = dir.file("a.wav");
    ASSERT_EQ(cache.Load(path.c_str(), 0), 1);
    ASSERT_EQ(cache.Load(path.c_str(), 0), 1);
    ASSERT_TRUE(WriteEngineWave(path, 2, 44100, 16, Ramp(200, 2, 5)));
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));

    ASSERT_EQ(cache.Load(path.c_str(), 0), 1);
    EXPECT_EQ(Refs(path), 3);
    const void* image = nullptr;
    std::int64_t frames = 0;
    ASSERT_EQ(cache.Lookup(path.c_str(), nullptr, &image, nullptr, &frames), 1);
    EXPECT_EQ(frames, 200);
    const std::vector<unsigned char> expected = PackSamples(Ramp(200, 2, 5), 16);
    EXPECT_EQ(std::memcmp(image, expected.data(), expected.size()), 0);
}

TEST_F(MemoryCacheTest, PurgeModes)
{
    const std::string wav = dir.file("a.wav");
    const std::string tmp = dir.file("b.tmp");
    auto present = [&](const std::string& p) { return cache.Lookup(p.c_str(), nullptr, nullptr, nullptr, nullptr); };
    ASSERT_EQ(cache.Load(wav.c_str(), 0), 1);
    ASSERT_EQ(cache.Load(tmp.c_str(), 0), 1);

    for (int mode : {1, 2}) {
        cache.Purge(mode);
        EXPECT_EQ(present(wav), 1) << "mode " << mode << " keeps a referenced entry";
        EXPECT_EQ(present(tmp), 1) << "mode " << mode << " keeps a referenced entry";
    }

    cache.Purge(0);
    const void* image = &wav;
    ASSERT_EQ(cache.Lookup(tmp.c_str(), nullptr, &image, nullptr, nullptr), 1);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(Refs(tmp), 0);
    cache.Purge(2);
    EXPECT_EQ(present(wav), 0) << "unreferenced entries go";
    EXPECT_EQ(present(tmp), 0);
}

TEST_F(MemoryCacheTest, RenameEntryMovesTheImageAndReferencesToTheKeptName)
{
    // A saved file's old contents kept under a second name: its readers and
    // their image follow it, and the saved file starts afresh.
    const std::string path = dir.file("a.wav");
    const std::string kept = dir.file("QR_0000.tmp.wav");
    const std::string other = dir.file("./a.wav"); // a second spelling of the same file
    ASSERT_EQ(cache.Load(path.c_str(), 0), 1);
    ASSERT_EQ(cache.Load(path.c_str(), 0), 1);
    ASSERT_EQ(cache.Load(other.c_str(), 0), 1);
    const void* before = nullptr;
    ASSERT_EQ(cache.Lookup(path.c_str(), nullptr, &before, nullptr, nullptr), 1);
    std::filesystem::create_hard_link(path, kept);
    EXPECT_EQ(cache.RenameEntry(path.c_str(), kept.c_str()), 1);
    EXPECT_EQ(cache.RenameEntry(other.c_str(), kept.c_str()), 1);
    EXPECT_EQ(Refs(kept), 3);
    EXPECT_EQ(Refs(path), -1);
    const void* after = nullptr;
    ASSERT_EQ(cache.Lookup(kept.c_str(), nullptr, &after, nullptr, nullptr), 1);
    EXPECT_EQ(after, before);
    // The kept name's own time: a load of it finds the entry, not a new one.
    EXPECT_EQ(cache.Load(kept.c_str(), 0), 1);
    EXPECT_EQ(Refs(kept), 4);
    EXPECT_EQ(cache.RenameEntry(dir.file("none.wav").c_str(), kept.c_str()), 0);
}

TEST(MemoryCacheBacking, BackingFileIsMadeRenamedAndDeleted)
{
    TempDir dir;
    const std::string first = dir.file("backing.wav");
    const std::string second = dir.file("moved.wav");
    {
        CAudioFileMemoryCache cache;
        EXPECT_EQ(cache.RenameBackingFile(second.c_str()), 0) << "no backing file yet";
        ASSERT_TRUE(cache.SetFormat(first.c_str(), PcmFormat(2, 44100, 16)));
        EXPECT_TRUE(std::filesystem::exists(first));
        ASSERT_EQ(cache.RenameBackingFile(second.c_str()), 1);
        EXPECT_FALSE(std::filesystem::exists(first));
        EXPECT_TRUE(std::filesystem::exists(second));
        EXPECT_EQ(cache.BackingPath(), second);
    }
    EXPECT_FALSE(std::filesystem::exists(second));
}

} // namespace

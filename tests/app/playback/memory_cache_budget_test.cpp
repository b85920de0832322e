// The memory cache gives its memory back: the last release frees an image,
// the images stay within a budget by least-recent use, and a decode leaves
// the cache free for readers.
#include "EngineWaveWriter.h"
#include "TempDir.h"
#include "playback/AudioFileMemoryCache.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <thread>

namespace {

constexpr int kRate = 44100;

// A 16-bit stereo wave of frames frames, written without holding its samples.
void WriteLongWave(const std::string& path, std::int64_t frames)
{
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto data = static_cast<std::uint32_t>(frames * 4);
    out.write("RIFF", 4);
    put32(36 + data);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(2);
    put32(kRate);
    put32(kRate * 4);
    put16(4);
    put16(16);
    out.write("data", 4);
    put32(data);
    std::vector<std::int16_t> chunk(65536);
    for (std::size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<std::int16_t>(i * 37);
    for (std::int64_t left = frames * 2; left > 0; left -= static_cast<std::int64_t>(chunk.size()))
        out.write(reinterpret_cast<const char*>(chunk.data()),
                  static_cast<std::streamsize>(std::min<std::int64_t>(left, static_cast<std::int64_t>(chunk.size())) * 2));
}

// Resident bytes of this process.
std::int64_t ResidentBytes()
{
    long size = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<std::int64_t>(resident) * ::sysconf(_SC_PAGE_SIZE) : -1;
}

bool HasImage(const CAudioFileMemoryCache& cache, const std::string& path)
{
    const void* image = nullptr;
    return cache.Lookup(path.c_str(), nullptr, &image, nullptr, nullptr) == 1 && image != nullptr;
}

class MemoryCacheBudgetTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(cache.SetFormat(nullptr, PcmFormat(2, kRate, 16))); }

    TempDir dir;
    CAudioFileMemoryCache cache;
};

TEST_F(MemoryCacheBudgetTest, ClosingTheLastReaderGivesTheMemoryBack)
{
    constexpr std::int64_t kImage = std::int64_t{48} << 20;
    const std::string path = dir.file("long.wav");
    WriteLongWave(path, kImage / 4);
    const std::int64_t before = ResidentBytes();
    ASSERT_GT(before, 0);

    ASSERT_EQ(cache.Load(path.c_str(), 0), 1);
    ASSERT_EQ(cache.Load(path.c_str(), 0), 1);
    ASSERT_TRUE(HasImage(cache, path));
    const std::int64_t loaded = ResidentBytes();
    EXPECT_GT(loaded - before, kImage * 9 / 10) << "the image is held in memory";

    ASSERT_EQ(cache.Release(path.c_str(), FALSE), 1);
    EXPECT_GT(ResidentBytes() - before, kImage * 9 / 10) << "one reader still reads it";
    ASSERT_EQ(cache.Release(path.c_str(), FALSE), 1);
    // The allocator keeps some of the reader's small buffers for reuse; an
    // image kept would hold all of its 48 MiB.
    EXPECT_LT(ResidentBytes() - before, kImage / 5) << "the last release gives the memory back";
    AudioFileCacheUsage usage;
    cache.GetUsage(&usage);
    EXPECT_EQ(usage.withImage.count + usage.withoutImage.count, 0);
}

TEST_F(MemoryCacheBudgetTest, TheLeastRecentlyUsedImageMakesRoomWithinTheBudget)
{
    constexpr std::int64_t kFrames = 256 * 1024; // 1 MB images
    const std::string a = dir.file("a.wav");
    const std::string b = dir.file("b.wav");
    const std::string c = dir.file("c.wav");
    const std::string big = dir.file("big.wav");
    for (const std::string& path : {a, b, c})
        WriteLongWave(path, kFrames);
    WriteLongWave(big, 4 * kFrames);
    cache.SetImageBudget(static_cast<std::uint64_t>(kFrames) * 4 * 5 / 2);

    ASSERT_EQ(cache.Load(a.c_str(), 0), 1);
    ASSERT_EQ(cache.Load(b.c_str(), 0), 1);
    // a is read again, so b is the one least recently used.
    ASSERT_TRUE(HasImage(cache, a));
    ASSERT_EQ(cache.Load(c.c_str(), 0), 1);
    EXPECT_TRUE(HasImage(cache, a));
    EXPECT_FALSE(HasImage(cache, b)) << "the least recently used image goes";
    EXPECT_TRUE(HasImage(cache, c));
    int references = 0;
    ASSERT_EQ(cache.GetRefCount(b.c_str(), &references), 1);
    EXPECT_EQ(references, 1) << "its reader keeps its reference and reads the file";

    EXPECT_EQ(cache.Load(big.c_str(), 0), 0) << "larger than the whole budget: read from disk";
    EXPECT_FALSE(HasImage(cache, big));
    EXPECT_TRUE(HasImage(cache, a)) << "nothing is dropped for a file that can never fit";
    EXPECT_TRUE(HasImage(cache, c));

    cache.SetImageBudget(static_cast<std::uint64_t>(kFrames) * 4 * 3 / 2);
    EXPECT_EQ(HasImage(cache, a) + HasImage(cache, c), 1) << "a smaller budget sheds an image";
}

// Sees whether another thread can pin an image while a decode runs.
struct PinDuringDecode {
    static inline CAudioFileMemoryCache* cache = nullptr;
    static inline std::string path;
    static inline bool answered = false;
    // Outlives the callback: a pin that waits for the lock ends after the load.
    static inline std::future<bool> pin;
    static void Begin(std::int64_t, unsigned)
    {
        pin = std::async(std::launch::async, [] {
            const void* image = nullptr;
            WAVEFORMATEX format{};
            std::int64_t frames = 0;
            const void* token = cache->PinImage(path.c_str(), &image, &format, &frames);
            if (token)
                cache->UnpinImage(token);
            return token != nullptr;
        });
        answered = pin.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    }
};

TEST_F(MemoryCacheBudgetTest, AReaderPinsAnImageWhileAnotherFileDecodes)
{
    const std::string held = dir.file("held.wav");
    const std::string loading = dir.file("loading.wav");
    WriteLongWave(held, 1000);
    WriteLongWave(loading, 1000);
    ASSERT_EQ(cache.Load(held.c_str(), 0), 1);
    PinDuringDecode::cache = &cache;
    PinDuringDecode::path = held;
    AudioFileCacheProgressSink sink;
    sink.begin = &PinDuringDecode::Begin;
    SetAudioFileCacheProgressSink(sink);
    const int loaded = cache.Load(loading.c_str(), 0);
    SetAudioFileCacheProgressSink({});
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(PinDuringDecode::answered) << "the pin waited for the decode";
    ASSERT_TRUE(PinDuringDecode::pin.valid()) << "the decode reported its start";
    EXPECT_TRUE(PinDuringDecode::pin.get());
}

} // namespace

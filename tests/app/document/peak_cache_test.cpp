// Peak files as the cache builds, validates and reads them.
#include "PeakTestFiles.h"
#include "document/PeakCache.h"
#include "shell/WorkFileNames.h"
#include "win32/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace {

void Put16(std::vector<unsigned char>& b, int v)
{
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& b, std::uint32_t v)
{
    Put16(b, static_cast<int>(v & 0xFFFF));
    Put16(b, static_cast<int>(v >> 16));
}

void Put64(std::vector<unsigned char>& b, std::uint64_t v)
{
    Put32(b, static_cast<std::uint32_t>(v));
    Put32(b, static_cast<std::uint32_t>(v >> 32));
}

FILETIME LastWrite(const std::string& path)
{
    FILETIME t{};
    HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    GetFileTime(f, nullptr, nullptr, &t);
    CloseHandle(f);
    return t;
}

std::string PeakPathOf(const std::string& source)
{
    char path[MAX_PATH];
    return MakePeakFilePath(path, source.c_str()) ? path : "";
}

// The max/min entries of one block size, computed straight from samples.
void PutLevel(std::vector<unsigned char>& b, const std::vector<std::int16_t>& s, std::int64_t frames, int channels,
              std::int64_t block, int* overallMax, int* overallMin)
{
    const std::int64_t count = (frames + block - 1) / block;
    Put64(b, static_cast<std::uint64_t>(count));
    for (std::int64_t e = 0; e < count; ++e) {
        for (int c = 0; c < channels; ++c) {
            int hi = -32768, lo = 32767;
            for (std::int64_t f = e * block; f < std::min(frames, (e + 1) * block); ++f) {
                hi = std::max<int>(hi, s[static_cast<std::size_t>(f * channels + c)]);
                lo = std::min<int>(lo, s[static_cast<std::size_t>(f * channels + c)]);
            }
            Put16(b, hi);
            Put16(b, lo);
            *overallMax = std::max(*overallMax, hi);
            *overallMin = std::min(*overallMin, lo);
        }
    }
}

class PeakCacheTest : public ::testing::Test {
protected:
    std::string MakeSource(const std::string& name, std::int64_t frames, int channels)
    {
        const std::string path = folders.Sources().file(name);
        samples = PatternSamples(frames, channels);
        WriteWave16(path, channels, samples);
        return path;
    }

    WorkFolderFixture folders;
    PeakCache cache;
    std::vector<std::int16_t> samples;
};

TEST_F(PeakCacheTest, TwoThousandStereoFramesGiveTheDocumentedFileByteForByte)
{
    const std::string source = MakeSource("song.wav", 2000, 2);
    ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1);

    const FILETIME time = LastWrite(source);
    std::vector<unsigned char> levels;
    int hi = -32768, lo = 32767;
    PutLevel(levels, samples, 2000, 2, 1024, &hi, &lo);
    PutLevel(levels, samples, 2000, 2, 256, &hi, &lo);
    std::vector<unsigned char> expected(kPeakFileMagic, kPeakFileMagic + 18);
    Put32(expected, time.dwLowDateTime);
    Put32(expected, time.dwHighDateTime);
    Put16(expected, 2);
    Put32(expected, 1024);
    Put32(expected, 256);
    Put16(expected, 16);
    Put16(expected, 2);
    Put16(expected, hi);
    Put16(expected, lo);
    Put64(expected, 60);
    Put64(expected, 84);
    expected.insert(expected.end(), levels.begin(), levels.end());

    const std::string peakPath = PeakPathOf(source);
    EXPECT_EQ(peakPath.rfind(folders.Work().path() + "/song", 0), 0u) << peakPath;
    EXPECT_TRUE(peakPath.ends_with(".qr5tmp.wav.pk5")) << peakPath;
    const auto bytes = ReadAllBytes(peakPath);
    ASSERT_EQ(bytes.size(), 156u);
    EXPECT_EQ(bytes, expected);
    EXPECT_FALSE(std::filesystem::exists(peakPath + ".part"));
}

// Sources longer than several of the builder's reads, one ending inside a
// read and inside a coarsest block, with the extremes of the whole file in a
// late read: every level entry and the file's range as computed from samples.
TEST_F(PeakCacheTest, LongSourcesGiveEveryLevelAsTheSamplesDo)
{
    struct Case {
        std::int64_t frames;
        int channels;
    } const cases[] = {{1300000, 2}, {2100003, 1}};
    for (const Case& c : cases) {
        const std::string source = folders.Sources().file("long" + std::to_string(c.channels) + ".wav");
        samples = PatternSamples(c.frames, c.channels);
        samples[static_cast<std::size_t>((c.frames - 5000) * c.channels)] = 32767;
        samples[static_cast<std::size_t>((c.frames - 70000) * c.channels + c.channels - 1)] = -32768;
        WriteWave16(source, c.channels, samples);
        ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1) << c.channels;

        std::vector<unsigned char> levels;
        int hi = -32768, lo = 32767;
        for (std::int64_t block : {16384, 4096, 1024, 256})
            PutLevel(levels, samples, c.frames, c.channels, block, &hi, &lo);
        EXPECT_EQ(hi, 32767);
        EXPECT_EQ(lo, -32768);
        const auto bytes = ReadAllBytes(PeakPathOf(source));
        ASSERT_EQ(bytes.size(), 44u + 4 * 8 + levels.size()) << c.channels;
        EXPECT_TRUE(std::equal(levels.begin(), levels.end(), bytes.begin() + 44 + 4 * 8)) << c.channels;
        EXPECT_EQ(bytes[40] | (bytes[41] << 8), 32767) << c.channels;
        EXPECT_EQ(bytes[42] | (bytes[43] << 8), 32768) << c.channels;
    }
}

TEST_F(PeakCacheTest, LevelsFollowTheSourceLength)
{
    struct Case {
        std::int64_t frames;
        int levels;
        std::int64_t largest;
        std::int64_t size;
    } const cases[] = {{256, 1, 256, 44 + 16 + 4}, {1000, 1, 256, 44 + 16 + 16}, {1024, 2, 1024, 44 + 32 + 4 + 16},
                       {16384, 4, 16384, 44 + 64 + 4 * 85}};
    for (const Case& c : cases) {
        const std::string source = MakeSource("len" + std::to_string(c.frames) + ".wav", c.frames, 1);
        ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1) << c.frames;
        const auto bytes = ReadAllBytes(PeakPathOf(source));
        ASSERT_EQ(static_cast<std::int64_t>(bytes.size()), c.size) << c.frames;
        EXPECT_EQ(bytes[26], c.levels);
        EXPECT_EQ(bytes[28] | (bytes[29] << 8), c.largest);
    }
}

TEST_F(PeakCacheTest, ASourceBelowOneBlockGetsNoPeakFileAndIsReadFromSamples)
{
    const std::string source = MakeSource("short.wav", 255, 1);
    EXPECT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 0);
    EXPECT_FALSE(std::filesystem::exists(PeakPathOf(source)));
    EXPECT_EQ(cache.ValidatePeakFile(source.c_str(), TRUE), 0);

    ASSERT_EQ(cache.OpenReader(source.c_str(), 255, 0), 2);
    EXPECT_FALSE(cache.ReaderUsesPeakData());
    int a, b, c, d;
    cache.ReadNextPeak(&a, &b, &c, &d);
    const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_EQ(a, *hi);
    EXPECT_EQ(b, *lo);
    EXPECT_EQ(c, *hi);
    EXPECT_EQ(d, *lo);
    cache.CloseReader();
}

// Columns read straight from samples span the reader's read-ahead blocks:
// each is the extremes of exactly its own frames, and past the end zero.
TEST_F(PeakCacheTest, SampleColumnsAcrossReadBlocksAreTheirOwnFramesExtremes)
{
    const std::int64_t frames = 9000;
    const std::string source = MakeSource("columns.wav", frames, 2);
    struct Case {
        std::int64_t perColumn;
        std::int64_t first;
    } const cases[] = {{1, 4090}, {7, 0}, {100, 3}, {255, 8000}, {5000, 1}};
    for (const Case& c : cases) {
        ASSERT_EQ(cache.OpenSampleReader(source.c_str(), c.perColumn, c.first), 2);
        for (std::int64_t at = c.first; at < frames; at += c.perColumn) {
            int v[4];
            cache.ReadSamplePeak(&v[0], &v[1], &v[2], &v[3], FALSE);
            for (int ch = 0; ch < 2; ++ch) {
                int hi = -32768, lo = 32767;
                for (std::int64_t f = at; f < std::min(frames, at + c.perColumn); ++f) {
                    hi = std::max<int>(hi, samples[static_cast<std::size_t>(f * 2 + ch)]);
                    lo = std::min<int>(lo, samples[static_cast<std::size_t>(f * 2 + ch)]);
                }
                ASSERT_EQ(v[2 * ch], hi) << c.perColumn << " from " << c.first << " at " << at;
                ASSERT_EQ(v[2 * ch + 1], lo) << c.perColumn << " from " << c.first << " at " << at;
            }
        }
        int v[4] = {1, 1, 1, 1};
        cache.ReadSamplePeak(&v[0], &v[1], &v[2], &v[3], FALSE);
        EXPECT_EQ(v[0], 0) << c.perColumn;
        EXPECT_EQ(v[1], 0) << c.perColumn;
        cache.CloseSampleReader();
    }
}

TEST_F(PeakCacheTest, TouchingTheSourceInvalidatesAndDeletesItsPeakFile)
{
    const std::string source = MakeSource("touch.wav", 5000, 2);
    ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1);
    EXPECT_EQ(cache.ValidatePeakFile(source.c_str(), TRUE), 1);
    EXPECT_NE(cache.FindLoaded(PeakPathOf(source).c_str()), nullptr);

    std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) + std::chrono::seconds(5));
    EXPECT_EQ(cache.ValidatePeakFile(source.c_str(), TRUE), 0);
    EXPECT_FALSE(std::filesystem::exists(PeakPathOf(source)));
    EXPECT_EQ(cache.FindLoaded(PeakPathOf(source).c_str()), nullptr);
    EXPECT_EQ(cache.ValidatePeakFile("", FALSE), 1);
    EXPECT_EQ(cache.ValidatePeakFile(folders.Sources().file("missing.wav").c_str(), FALSE), 0);
}

TEST_F(PeakCacheTest, AForeignFileFailsValidationAndStaysUntilRebuilt)
{
    const std::string source = MakeSource("foreign.wav", 3000, 1);
    const std::string peakPath = PeakPathOf(source);
    WriteAllBytes(peakPath, std::vector<unsigned char>(200, 'x'));
    EXPECT_EQ(cache.ValidatePeakFile(source.c_str(), FALSE), 0);
    EXPECT_TRUE(std::filesystem::exists(peakPath));
    ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1);
    EXPECT_EQ(cache.ValidatePeakFile(source.c_str(), FALSE), 1);
}

TEST_F(PeakCacheTest, DuringABuildThePeakPathHoldsOnlyTheOldCompleteFile)
{
    const std::string source = MakeSource("rebuild.wav", 40000, 2);
    ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1);
    const std::string peakPath = PeakPathOf(source);
    const auto complete = ReadAllBytes(peakPath);

    // A build stopped half-way (here: watched from inside its read) must
    // never have put a partial file where validation looks.
    PeakSourceInfo info{40000, 2, 16, LastWrite(source)};
    std::int64_t delivered = 0;
    bool sawOnlyOld = true;
    const PeakSampleRead read = [&](void* buffer, std::int64_t bytes) {
        std::memcpy(buffer, reinterpret_cast<const unsigned char*>(samples.data()) + delivered, bytes);
        delivered += bytes;
        sawOnlyOld = sawOnlyOld && ReadAllBytes(peakPath) == complete;
        return bytes;
    };
    ASSERT_EQ(WritePeakFile(peakPath.c_str(), info, read, nullptr), 1);
    EXPECT_TRUE(sawOnlyOld);
    EXPECT_EQ(ReadAllBytes(peakPath), complete);
}

TEST_F(PeakCacheTest, ColumnsReadTheLevelThatSuitsTheZoom)
{
    const std::int64_t frames = 70000;
    const std::string source = MakeSource("zoom.wav", frames, 2);
    ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1);
    struct Case {
        std::int64_t perColumn;
        std::int64_t block;
        std::int64_t entries;
    } const cases[] = {{300, 256, 1}, {1024, 1024, 1}, {8192, 4096, 2}, {20000, 16384, 1}, {65536, 16384, 4}};
    for (const Case& c : cases) {
        ASSERT_EQ(cache.OpenReader(source.c_str(), c.perColumn, 0), 2);
        ASSERT_TRUE(cache.ReaderUsesPeakData()) << c.perColumn;
        EXPECT_EQ(cache.ColumnReader().Block(), c.block) << c.perColumn;
        EXPECT_EQ(cache.ColumnReader().EntriesPerColumn(), c.entries) << c.perColumn;
        cache.CloseReader();
    }

    // A column's values are the sample extremes of its frames.
    const std::int64_t first = 8192;
    ASSERT_EQ(cache.OpenReader(source.c_str(), 4096, first), 2);
    for (std::int64_t column = 0; column < 3; ++column) {
        int values[4];
        cache.ReadNextPeak(&values[0], &values[1], &values[2], &values[3]);
        for (int ch = 0; ch < 2; ++ch) {
            int hi = -32768, lo = 32767;
            for (std::int64_t f = first + column * 4096; f < first + (column + 1) * 4096; ++f) {
                hi = std::max<int>(hi, samples[static_cast<std::size_t>(f * 2 + ch)]);
                lo = std::min<int>(lo, samples[static_cast<std::size_t>(f * 2 + ch)]);
            }
            EXPECT_EQ(values[2 * ch], hi);
            EXPECT_EQ(values[2 * ch + 1], lo);
        }
    }
    cache.CloseReader();

    // Below one entry per column the pass reads samples.
    ASSERT_EQ(cache.OpenReader(source.c_str(), 100, 0), 2);
    EXPECT_FALSE(cache.ReaderUsesPeakData());
    cache.CloseReader();
}

TEST_F(PeakCacheTest, AZoomCoarserThanTheFileUsesItsCoarsestLevelWithThatBlock)
{
    const std::string source = MakeSource("two.wav", 2000, 1);
    ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1);
    ASSERT_EQ(cache.OpenReader(source.c_str(), 20000, 0), 2);
    EXPECT_EQ(cache.ColumnReader().Block(), 1024);
    EXPECT_EQ(cache.ColumnReader().EntriesPerColumn(), 19);
    int v[4];
    cache.ReadNextPeak(&v[0], &v[1], &v[2], &v[3]);
    const auto [lo, hi] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_EQ(v[0], *hi);
    EXPECT_EQ(v[1], *lo);
    EXPECT_EQ(v[2], *hi); // mono copies left into right
    cache.ReadNextPeak(&v[0], &v[1], &v[2], &v[3]);
    EXPECT_EQ(v[0], -32768); // past the last entry
    EXPECT_EQ(v[1], 32767);
    cache.CloseReader();
}

TEST_F(PeakCacheTest, ACorruptPeakFileSendsTheReaderToSamples)
{
    const std::string source = MakeSource("corrupt.wav", 20000, 2);
    ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1);
    cache.FreeLoadedPeakFiles();
    const std::string peakPath = PeakPathOf(source);
    const auto good = ReadAllBytes(peakPath);
    struct Damage {
        const char* what;
        std::size_t at;
        unsigned char value;
        std::size_t cut; // keep only this many bytes (0: all)
    } const damages[] = {{"offset past the end", 44 + 6, 0x7F, 0},
                         {"level count 5", 26, 5, 0},
                         {"level count 0", 26, 0, 0},
                         {"three channels", 38, 3, 0},
                         {"peak count too large", 76 + 5, 0x10, 0},
                         {"truncated level", 0, 0, good.size() - 10},
                         {"truncated header", 0, 0, 40}};
    for (const Damage& d : damages) {
        auto bytes = good;
        if (d.cut)
            bytes.resize(d.cut);
        else
            bytes[d.at] = d.value;
        WriteAllBytes(peakPath, bytes);
        ASSERT_EQ(cache.OpenReader(source.c_str(), 1024, 0), 2) << d.what;
        EXPECT_FALSE(cache.ReaderUsesPeakData()) << d.what;
        int v[4];
        cache.ReadNextPeak(&v[0], &v[1], &v[2], &v[3]);
        EXPECT_NE(v[0], 0) << d.what;
        cache.CloseReader();
    }
}

TEST_F(PeakCacheTest, AReaderKeepsItsImageWhileTheFileIsRebuilt)
{
    const std::string source = MakeSource("alive.wav", 20000, 2);
    ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1);
    ASSERT_NE(cache.FindLoaded(PeakPathOf(source).c_str()), nullptr);
    ASSERT_EQ(cache.OpenReader(source.c_str(), 256, 0), 2);
    int first[4];
    cache.ReadNextPeak(&first[0], &first[1], &first[2], &first[3]);

    std::thread worker([&] {
        cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE);
        cache.FreeLoadedPeakFiles();
    });
    worker.join();
    for (int column = 1; column < 70; ++column) {
        int v[4];
        cache.ReadNextPeak(&v[0], &v[1], &v[2], &v[3]);
        EXPECT_NE(v[0], 0);
    }
    cache.CloseReader();
}

TEST_F(PeakCacheTest, ConcurrentBuildsOfOneSourceLeaveOneGoodFile)
{
    const std::string source = MakeSource("both.wav", 100000, 2);
    ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1);
    const auto reference = ReadAllBytes(PeakPathOf(source));
    std::atomic<int> failures{0};
    auto builder = [&] {
        for (int i = 0; i < 6; ++i)
            if (cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE) != 1)
                ++failures;
    };
    std::thread a(builder), b(builder);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(ReadAllBytes(PeakPathOf(source)), reference);
}

TEST_F(PeakCacheTest, ABuildFromAMemoryImageMatchesTheBuildFromDisk)
{
    const std::string source = MakeSource("memory.wav", 9000, 2);
    ASSERT_EQ(cache.BuildPeakFileFromDisk(source.c_str(), nullptr, FALSE), 1);
    const auto fromDisk = ReadAllBytes(PeakPathOf(source));
    std::remove(PeakPathOf(source).c_str());

    int lookups = 0;
    cache.SetImageLookup([&](const char* path, AudioMemoryImage* image) {
        if (source != path)
            return false;
        ++lookups;
        image->data = reinterpret_cast<const std::uint8_t*>(samples.data());
        image->size = static_cast<std::int64_t>(samples.size() * 2);
        image->format.nChannels = 2;
        image->format.wBitsPerSample = 16;
        image->frames = 9000;
        return true;
    });
    ASSERT_EQ(cache.BuildPeakFile(source.c_str(), nullptr, FALSE), 1);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(ReadAllBytes(PeakPathOf(source)), fromDisk);
}

TEST_F(PeakCacheTest, AnEmptySourceTellsTheWaitingFrame)
{
    struct Frame : PeakBuildClient {
        int told = 0;
        void PeaksNotBuilt() override { ++told; }
    } frame;
    EXPECT_EQ(cache.BuildPeakFile("", &frame, FALSE), 0);
    EXPECT_EQ(frame.told, 1);
    EXPECT_EQ(cache.BuildPeakFileFromDisk(folders.Sources().file("none.wav").c_str(), &frame, FALSE), 0);
}

} // namespace

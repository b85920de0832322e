// Wave destination: writing new and existing files in the caller's format,
// merging, and reading back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "BigEndianImage.h"
#include "TempDir.h"
#include "VxWaveCore/WaveDestination.h"
#include "WaveTestFiles.h"

namespace {

// Interleaved 32-bit integer frames.
std::vector<std::int32_t> Frames32(int frames, std::int32_t start, std::int32_t step)
{
    std::vector<std::int32_t> out(static_cast<std::size_t>(frames) * 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = start + static_cast<std::int32_t>(i) * step;
    return out;
}

const char* Chars(const std::vector<std::int32_t>& v)
{
    return reinterpret_cast<const char*>(v.data());
}

std::int16_t S16At(const Bytes& b, std::size_t offset)
{
    return static_cast<std::int16_t>(LEAt(b, offset, 2));
}

// Where the first chunk with this id starts inside a classic RIFF image.
std::size_t FindChunk(const Bytes& file, const char* id)
{
    for (std::size_t at = 12; at + 8 <= file.size();) {
        if (std::memcmp(&file[at], id, 4) == 0)
            return at;
        const std::uint64_t size = LEAt(file, at + 4, 4);
        at += 8 + size + (size & 1);
    }
    return std::string::npos;
}

TEST(WaveDestination, NewFileTakesCallerFramesInTheFileFormat)
{
    TempDir dir;
    const std::string path = dir.file("new.wav");
    const WAVEFORMATEX format = Pcm(1, 8000, 16);
    CQVTWaveDestination destination;
    ASSERT_EQ(destination.Open(path.c_str(), &format, 256, 2, 32, 1, 0), 1);
    EXPECT_EQ(destination.GetTempBufferSize(), 256 * 8);
    EXPECT_NE(destination.GetTempBufferPtr(), nullptr);
    EXPECT_NE(destination.GetMmioHandle(), 0u);
    const auto frames = Frames32(1000, -0x40000000, 0x00100000);
    ASSERT_EQ(destination.ConvertAndWrite(Chars(frames), 600 * 8), 1);
    ASSERT_EQ(destination.ConvertAndWrite(Chars(frames) + 600 * 8, 400 * 8), 1);
    EXPECT_EQ(destination.ConvertAndWrite(Chars(frames), 0), 1);
    EXPECT_EQ(destination.GetMaxSample(), 1000);
    ASSERT_EQ(destination.Close(), 1);

    const Bytes file = ReadAllBytes(path);
    const std::size_t data = FindChunk(file, "data");
    ASSERT_NE(data, std::string::npos);
    ASSERT_EQ(LEAt(file, data + 4, 4), 2000u);
    EXPECT_EQ(LEAt(file, 4, 4), file.size() - 8);
    for (int i = 0; i < 1000; ++i) {
        // Mono is the mean of the pair, at the top 16 bits.
        const std::int64_t mean = (static_cast<std::int64_t>(frames[2 * i]) + frames[2 * i + 1]) >> 1;
        ASSERT_EQ(S16At(file, data + 8 + 2 * i), static_cast<std::int16_t>(mean >> 16)) << i;
    }
}

// What wvMerge does: read the existing frames, step back, write the mix.
TEST(WaveDestination, MergeWritesTheSaturatedSampleSum)
{
    TempDir dir;
    const std::string path = dir.file("merge.wav");
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    CQVTWaveDestination destination;
    ASSERT_EQ(destination.Open(path.c_str(), &format, 4, 2, 32, 1, 0), 1);
    const std::vector<std::int32_t> first = {0x60000000, -0x60000000, 0x10000000, -0x01000000, 0x7FFFFFFF,
                                             INT32_MIN,  0,           0x00010000, 0x40000000, -0x40000000};
    const std::vector<std::int32_t> second = {0x60000000, -0x60000000, 0x08000000, 0x03000000, 0x7FFFFFFF,
                                              INT32_MIN,  0x00020000,  0x00010000, -0x40000000, 0x40000000};
    const std::vector<std::int32_t> firstCopy = first;
    // Five frames through a work buffer of four: taken in two parts.
    ASSERT_EQ(destination.MergeConvertAndWrite(Chars(first), Chars(second), 5 * 8), 1);
    EXPECT_EQ(first, firstCopy);
    ASSERT_EQ(destination.Close(), 1);

    const std::int16_t expected[] = {0x7FFF, -0x8000, 0x1800, 0x0200, 0x7FFF, -0x8000, 0x0002, 0x0002, 0, 0};
    const Bytes file = ReadAllBytes(path);
    const std::size_t data = FindChunk(file, "data") + 8;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(S16At(file, data + 2 * i), expected[i]) << i;
}

// An existing file with a chunk after its data, as the editor saves them.
std::string ExistingFile(const TempDir& dir, int frames)
{
    Bytes data(static_cast<std::size_t>(frames) * 4);
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::uint16_t>(i * 3);
        data[4 * i] = data[4 * i + 2] = static_cast<unsigned char>(v);
        data[4 * i + 1] = data[4 * i + 3] = static_cast<unsigned char>(v >> 8);
    }
    const std::string path = dir.file("old.wav");
    WriteAllBytes(path, Riff({Chunk(Form::Classic, "fmt ", PcmFormat(2, 8000, 16)), Chunk(Form::Classic, "data", data),
                              Container(Form::Classic, "LIST", "INFO", {Chunk(Form::Classic, "INAM", Text("Tune"))}),
                              Chunk(Form::Classic, "qwem", Text("marks"))}));
    return path;
}

TEST(WaveDestination, WritingPastTheEndGrowsTheFileAndKeepsItsChunks)
{
    TempDir dir;
    const std::string path = ExistingFile(dir, 100);
    const Bytes before = ReadAllBytes(path);
    CQVTWaveDestination destination;
    ASSERT_EQ(destination.Open(path.c_str(), nullptr, 64, 2, 16, 0, 80), 1);
    EXPECT_EQ(destination.GetMaxSample(), 100);
    std::vector<std::int16_t> block(50 * 2, 0x1234);
    ASSERT_EQ(destination.ConvertAndWrite(reinterpret_cast<const char*>(block.data()), 50 * 4), 1);
    EXPECT_EQ(destination.GetMaxSample(), 130);
    // Stepping back before closing loses nothing.
    mmioSeek_D(destination.GetMmioHandle(), -40 * 4, SEEK_CUR_MMIO);
    ASSERT_EQ(destination.Close(), 1);

    const Bytes after = ReadAllBytes(path);
    const std::size_t data = FindChunk(after, "data");
    ASSERT_EQ(LEAt(after, data + 4, 4), 130u * 4);
    EXPECT_EQ(LEAt(after, 4, 4), after.size() - 8);
    // Header and the first 80 frames as they were; only the sizes changed.
    const auto at = [](const Bytes& b, std::size_t offset) { return b.begin() + static_cast<std::ptrdiff_t>(offset); };
    EXPECT_TRUE(std::equal(at(before, 8), at(before, data + 4), at(after, 8)));
    EXPECT_TRUE(std::equal(at(before, data + 8), at(before, data + 8 + 80 * 4), at(after, data + 8)));
    EXPECT_EQ(S16At(after, data + 8 + 129 * 4 + 2), 0x1234);
    const std::size_t list = FindChunk(after, "LIST");
    const std::size_t marks = FindChunk(after, "qwem");
    ASSERT_NE(list, std::string::npos);
    ASSERT_NE(marks, std::string::npos);
    EXPECT_GT(list, data);
    EXPECT_EQ(Bytes(after.begin() + list, after.begin() + list + 24),
              Bytes(before.begin() + FindChunk(before, "LIST"), before.begin() + FindChunk(before, "LIST") + 24));
    EXPECT_EQ(Bytes(after.begin() + marks + 8, after.begin() + marks + 13), Text("marks"));
}

TEST(WaveDestination, WritingInsideTheDataKeepsTheSizes)
{
    TempDir dir;
    const std::string path = ExistingFile(dir, 100);
    const Bytes before = ReadAllBytes(path);
    CQVTWaveDestination destination;
    ASSERT_EQ(destination.Open(path.c_str(), nullptr, 64, 1, 8, 0, 10), 1);
    const std::vector<unsigned char> block(20, 128 + 64);  // mono 8-bit, half scale
    ASSERT_EQ(destination.ConvertAndWrite(reinterpret_cast<const char*>(block.data()), 20), 1);
    EXPECT_EQ(destination.GetMaxSample(), 100);
    ASSERT_EQ(destination.Close(), 1);

    const Bytes after = ReadAllBytes(path);
    ASSERT_EQ(after.size(), before.size());
    const std::size_t data = FindChunk(after, "data") + 8;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const bool written = i >= data + 10 * 4 && i < data + 30 * 4;
        if (written)
            ASSERT_EQ(after[i], (i % 2) ? 0x40 : 0x00) << i;
        else
            ASSERT_EQ(after[i], before[i]) << i;
    }
}

TEST(WaveDestination, ReadsBackInTheCallerFormatUpToTheData)
{
    TempDir dir;
    const std::string path = ExistingFile(dir, 100);
    CQVTWaveDestination destination;
    ASSERT_EQ(destination.Open(path.c_str(), nullptr, 32, 2, 32, 0, 60), 1);
    char* block = nullptr;
    int bytes = -1;
    EXPECT_EQ(destination.ReadAndConvert(&block, 0, &bytes), 1);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(bytes, 0);
    // At most the block frames per call, then only what the data holds.
    const int expected[] = {32, 8, 0};
    int frame = 60;
    for (int want : expected) {
        ASSERT_EQ(destination.ReadAndConvert(&block, 50, &bytes), 1);
        ASSERT_EQ(bytes, want * 8);
        for (int i = 0; i < want; ++i, ++frame) {
            std::int32_t left;
            std::memcpy(&left, block + 8 * i, 4);
            ASSERT_EQ(left, (frame * 3) << 16) << frame;
        }
    }
    // Frames the destination wrote past the old end can be read back too.
    std::vector<std::int32_t> more = Frames32(10, 0x01000000, 0);
    ASSERT_EQ(destination.ConvertAndWrite(Chars(more), 10 * 8), 1);
    mmioSeek_D(destination.GetMmioHandle(), -10 * 4, SEEK_CUR_MMIO);
    ASSERT_EQ(destination.ReadAndConvert(&block, 50, &bytes), 1);
    EXPECT_EQ(bytes, 10 * 8);
    EXPECT_EQ(destination.GetMaxSample(), 110);
    ASSERT_EQ(destination.Close(), 1);
}

TEST(WaveDestination, RefusesWhatItCannotWrite)
{
    TempDir dir;
    CQVTWaveDestination destination;
    const WAVEFORMATEX format = Pcm(2, 8000, 16);
    EXPECT_EQ(destination.Open(dir.file("missing.wav").c_str(), nullptr, 16, 2, 16, 0, 0), 0);
    EXPECT_EQ(destination.Open(dir.file("x.wav").c_str(), &format, 16, 3, 16, 1, 0), 0);
    const WAVEFORMATEX floats = Pcm(2, 8000, 32, WAVE_FORMAT_IEEE_FLOAT);
    EXPECT_EQ(destination.Open(dir.file("f.wav").c_str(), &floats, 16, 2, 16, 1, 0), 0);
    // Big-endian AIFF samples cannot take little-endian frames in place.
    ByteImage chunks;
    PutComm(chunks, 1, 4, 16);
    PutSsnd(chunks, 0, ByteImage(8, 0));
    const std::string aiff = dir.file("old.aif");
    WriteAllBytes(aiff, AiffImage(chunks));
    EXPECT_EQ(destination.Open(aiff.c_str(), nullptr, 16, 1, 16, 0, 0), 0);
    EXPECT_EQ(ReadAllBytes(aiff), AiffImage(chunks));
    EXPECT_EQ(destination.ConvertAndWrite("abcd", 4), 0);
    EXPECT_EQ(destination.Close(), 1);
}

}  // namespace

#include "document/SampleFileBuffer.h"
#include "document/SamplePairBits.h"

#include "TempDir.h"
#include "WaveFixtures.h"
#include "playback/AudioFileMemoryCache.h"

#include <gtest/gtest.h>

#include <climits>
#include <numeric>

namespace {

TEST(UnpackSampleFrame, DecodesEachDepth)
{
    struct Case {
        std::vector<unsigned char> bytes;
        int bits, channels, left, right;
    };
    const Case cases[] = {
        {{0x00}, 8, 1, -128, -128},
        {{0xFF, 0x80}, 8, 2, 127, 0},
        {{0x00, 0x80, 0xFF, 0x7F}, 16, 2, -32768, 32767},
        {{0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80}, 24, 2, 8388607, -8388608},
        {{0xFE, 0xFF, 0xFF}, 24, 1, -2, -2},
        {{0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00}, 32, 2, INT_MIN, 1},
    };
    for (const Case& c : cases) {
        int left = 7, right = 7;
        UnpackSampleFrame(c.bytes.data(), &left, &right, c.bits, c.channels);
        EXPECT_EQ(left, c.left) << c.bits << "/" << c.channels;
        EXPECT_EQ(right, c.right) << c.bits << "/" << c.channels;
    }
    const unsigned char bytes[4] = {1, 2, 3, 4};
    int left = 7, right = 9;
    UnpackSampleFrame(bytes, &left, &right, 12, 1);
    UnpackSampleFrame(bytes, &left, &right, 16, 3);
    EXPECT_EQ(left, 7);
    EXPECT_EQ(right, 9);

    float l = 0, r = 0;
    const unsigned char frame[] = {0x00, 0x80, 0x00, 0x40};
    UnpackSampleFrameFloat(frame, &l, &r, 16, 2);
    EXPECT_FLOAT_EQ(l, -1.0f);
    EXPECT_FLOAT_EQ(r, 0.5f);
}

TEST(ConvertSamplePairBits, ScalesClampsAndMapsChannels)
{
    struct Case {
        int left, right, sourceBits, sourceChannels, targetBits, targetChannels, outLeft, outRight;
    };
    const Case cases[] = {
        {-128, 127, 8, 2, 16, 2, -32768, 32512}, // v x 256
        {-32768, 32767, 16, 2, 8, 2, 0, 255},    // 8-bit storage is unsigned
        {-5, 5, 8, 2, 8, 2, 123, 133},           // same depth: only the offset
        {-32767, 1000, 16, 2, 16, 2, -32767, 1000},
        {8388607, -8388608, 24, 2, 16, 2, 32767, -32768}, // truncated toward zero
        {-3, 0, 16, 2, 16, 1, -1, -1},                    // mono target: truncated average
        {700, 9, 16, 1, 16, 2, 700, 700},                 // stereo target: left twice
        {32767, -32768, 16, 2, 32, 2, 32767 * 65536, INT_MIN},
    };
    for (const Case& c : cases) {
        int l = 0, r = 0;
        ConvertSamplePairBits(c.left, c.right, &l, &r, c.sourceBits, c.sourceChannels, c.targetBits, c.targetChannels);
        EXPECT_EQ(l, c.outLeft) << c.left << " " << c.sourceBits << "->" << c.targetBits;
        EXPECT_EQ(r, c.outRight) << c.right << " " << c.sourceBits << "->" << c.targetBits;
    }
}

class SampleFileBufferRead : public ::testing::Test {
protected:
    // A 16-bit mono source whose sample n is n (mod 32768).
    void SetUp() override
    {
        std::vector<int> samples(frames_);
        for (int n = 0; n < frames_; ++n)
            samples[n] = n % 32768;
        ASSERT_TRUE(MakeWaveFile(path_, 1, 44100, 16, samples));
        handle_ = buffer_.OpenSource(nullptr, path_.c_str(), 0, &format_, &total_, &dataOffset_, 0, nullptr, nullptr,
                                     &code_, &status_);
        ASSERT_NE(handle_, 0u);
        buffer_.Reset(code_, TRUE);
    }
    void TearDown() override
    {
        if (handle_)
            buffer_.CloseSource(handle_, 0);
    }
    std::int64_t FilePosition() { return mmioSeek_D(handle_, 0, SEEK_CUR); }
    int SampleAt(const unsigned char* p) { return static_cast<std::int16_t>(p[0] | (p[1] << 8)); }

    TempDir dir_;
    std::string path_ = dir_.file("source.wav");
    int frames_ = 20000;
    SampleFileBuffer buffer_;
    HFILE_D handle_ = 0;
    WAVEFORMATEX format_{};
    std::int64_t total_ = 0, dataOffset_ = 0;
    DWORD code_ = 0;
    int status_ = 0;
};

TEST_F(SampleFileBufferRead, FrameByFrameReadsOneBlockPer3840Frames)
{
    ASSERT_EQ(total_, frames_);
    std::vector<std::int64_t> positions;
    for (int n = 0; n < 3841; ++n) {
        unsigned char frame[2];
        ASSERT_EQ(buffer_.Read(handle_, frame, 2), 2);
        ASSERT_EQ(SampleAt(frame), n);
        positions.push_back(FilePosition());
    }
    EXPECT_EQ(positions.front(), dataOffset_ + kSampleBlockBytes);
    EXPECT_EQ(positions[3839], dataOffset_ + kSampleBlockBytes);
    EXPECT_EQ(positions[3840], dataOffset_ + 2 * kSampleBlockBytes);
}

TEST_F(SampleFileBufferRead, LargeReadTakesWholeBlocksAndKeepsTheRest)
{
    std::vector<unsigned char> bytes(20000);
    ASSERT_EQ(buffer_.Read(handle_, bytes.data(), 20000), 20000);
    EXPECT_EQ(FilePosition(), dataOffset_ + 3 * kSampleBlockBytes);
    for (int n = 0; n < 10000; ++n)
        ASSERT_EQ(SampleAt(&bytes[2 * n]), n);

    // 3040 bytes of the third block are left: no engine read for them.
    ASSERT_EQ(buffer_.Read(handle_, bytes.data(), 3040), 3040);
    EXPECT_EQ(FilePosition(), dataOffset_ + 3 * kSampleBlockBytes);
    EXPECT_EQ(SampleAt(&bytes[0]), 10000);
    ASSERT_EQ(buffer_.Read(handle_, bytes.data(), 2), 2);
    EXPECT_EQ(SampleAt(&bytes[0]), 11520);
    EXPECT_EQ(FilePosition(), dataOffset_ + 4 * kSampleBlockBytes);
}

TEST_F(SampleFileBufferRead, ReadPastTheEndCountsOnlyValidBytes)
{
    ASSERT_EQ(buffer_.SeekSource(handle_, dataOffset_, 2 * frames_ - 60, SEEK_SET), dataOffset_ + 2 * frames_ - 60);
    unsigned char bytes[100];
    EXPECT_EQ(buffer_.Read(handle_, bytes, 100), 60);
    EXPECT_EQ(SampleAt(bytes), frames_ - 30);
    EXPECT_EQ(buffer_.Read(handle_, bytes, 2), 0);
}

TEST(SampleFileBufferWrite, CollectsBlocksAndWritesTheRestOnFlush)
{
    TempDir dir;
    const std::string path = dir.file("out.wav");
    const WAVEFORMATEX format = PcmFormat(2, 48000, 24);
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ASSERT_EQ(CreateOutputWaveFile(path.c_str(), &format, &writer, QVTAMFIO_WAVE, 1, FALSE, nullptr), 1);
    SampleFileBuffer out;
    out.Reset(0, TRUE);
    std::vector<int> samples;
    for (int n = 0; n < 2 * 3000; ++n) {
        const int value = (n * 2731) % 8388607 - 4000000;
        samples.push_back(value);
        const auto bytes = PackSamples({value}, 24);
        out.Write(&writer, bytes.data(), 3);
    }
    out.Flush(&writer);
    EXPECT_FALSE(out.HasWriteError());
    ASSERT_NE(CloseOutputWaveFile(&writer, nullptr, 0, nullptr, 0, nullptr), 0);

    EXPECT_EQ(std::string(reinterpret_cast<const char*>(ReadBytesAt(path, 0, 4).data()), 4), "QRIF");
    const WaveContents back = ReadWaveFile(path);
    EXPECT_EQ(back.frames, 3000);
    EXPECT_EQ(back.samples, samples);
}

TEST(SampleFileBufferWrite, Rf64SizesComeFromWhatWasWritten)
{
    TempDir dir;
    const std::string path = dir.file("rf64.wav");
    const WAVEFORMATEX format = PcmFormat(2, 44100, 16);
    const unsigned char stale[28] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}; // sizes of nothing
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ASSERT_EQ(CreateOutputWaveFile(path.c_str(), &format, &writer, QVTAMFIO_WAVE, 0, TRUE, stale), 1);
    SampleFileBuffer out;
    out.Reset(0, TRUE);
    const std::vector<unsigned char> frame = {1, 0, 2, 0};
    for (int n = 0; n < 5000; ++n)
        out.Write(&writer, frame.data(), 4);
    out.Flush(&writer);
    ASSERT_NE(CloseOutputWaveFile(&writer, nullptr, 0, nullptr, 0, nullptr), 0);

    const auto header = ReadBytesAt(path, 0, 16);
    ASSERT_EQ(std::string(header.begin(), header.begin() + 4), "RF64");
    const auto ds64 = ReadBytesAt(path, 20, 24);
    auto u64 = [&](std::size_t at) {
        std::uint64_t v = 0;
        for (int b = 7; b >= 0; --b)
            v = (v << 8) | ds64[at + static_cast<std::size_t>(b)];
        return v;
    };
    EXPECT_EQ(u64(8), 20000u); // data bytes
    EXPECT_EQ(u64(16), 5000u); // frames
    EXPECT_EQ(ReadWaveFile(path).frames, 5000);
}

TEST(SampleFileBufferWrite, FirstShortWriteDropsEverythingAfter)
{
    SampleFileBuffer out;
    out.Reset(0, TRUE);
    QVTAUDIOMULTIFORMATFILEIOSTRUCT unopened; // a target that could not be created
    std::vector<unsigned char> block(kSampleBlockBytes, 1);
    out.Write(&unopened, block.data(), kSampleBlockBytes);
    EXPECT_TRUE(out.HasWriteError());

    TempDir dir;
    const std::string path = dir.file("out.wav");
    const WAVEFORMATEX format = PcmFormat(1, 8000, 16);
    QVTAUDIOMULTIFORMATFILEIOSTRUCT writer;
    ASSERT_EQ(CreateOutputWaveFile(path.c_str(), &format, &writer, QVTAMFIO_WAVE, 0, FALSE, nullptr), 1);
    out.Write(&writer, block.data(), 200);
    out.Flush(&writer);
    EXPECT_TRUE(out.HasWriteError());
    ASSERT_NE(CloseOutputWaveFile(&writer, nullptr, 0, nullptr, 0, nullptr), 0);
    EXPECT_EQ(ReadWaveFile(path).frames, 0);
}

TEST(SampleFileBufferImage, ReadsFromTheCacheAndLeavesTheImageOnClose)
{
    TempDir dir;
    const std::string path = dir.file("cached.wav");
    ASSERT_TRUE(MakeWaveFile(path, 2, 44100, 16, {1, -1, 2, -2, 3, -3}));
    CAudioFileMemoryCache cache;
    ASSERT_TRUE(cache.SetFormat(nullptr, PcmFormat(2, 44100, 16)));
    ASSERT_EQ(cache.Load(path.c_str(), 0), 1);

    SampleFileBuffer buffer;
    WAVEFORMATEX format{};
    std::int64_t frames = 0, offset = -1;
    const HFILE_D handle =
        buffer.OpenSource(&cache, path.c_str(), 0, &format, &frames, &offset, 0, nullptr, nullptr, nullptr, nullptr);
    buffer.Reset(0, TRUE);
    ASSERT_TRUE(buffer.InImageMode());
    EXPECT_EQ(handle, 12u);
    EXPECT_EQ(frames, 3);
    buffer.SeekSource(handle, offset, 4, SEEK_SET);
    int left = 0, right = 0;
    buffer.ReadFrameFromImage(&left, &right, 16, 2);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, -2);
    unsigned char bytes[8];
    EXPECT_EQ(buffer.Read(handle, bytes, 8), 4); // one frame left
    buffer.ReadFrameFromImage(&left, &right, 16, 2);
    EXPECT_EQ(left, 0); // past the image: silence, not stray memory

    EXPECT_EQ(buffer.CloseSource(handle, 0), 1u);
    const void* image = nullptr;
    EXPECT_EQ(cache.Lookup(path.c_str(), nullptr, &image, nullptr, nullptr), 1);
    EXPECT_NE(image, nullptr);
}

} // namespace

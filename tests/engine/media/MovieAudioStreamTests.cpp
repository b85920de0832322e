// The movie audio stream: its buffer sizes, start positions, conversion and
// the states at the end of the stream, on files of the ffmpeg command line.
#include "MediaTools.h"
#include "PcmFormat.h"
#include "TempDir.h"

#include "VxWaveCore/MovieAudioStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

class MovieAudioStreamTest : public ::testing::Test {
protected:
    std::string Tone(const std::string& name, int channels, double seconds)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(RunTool("ffmpeg -v error -y -f lavfi -i sine=frequency=300:sample_rate=44100:duration=" +
                            std::to_string(seconds) + " -ac " + std::to_string(channels) + " -c:a pcm_s16le '" +
                            path + "'"));
        return path;
    }

    // Every byte the manager hands out, and the number of calls that gave some.
    static std::vector<char> Drain(CQVTDirectXMovieManager& manager, int capacity, int& calls)
    {
        std::vector<char> all;
        std::vector<char> block(static_cast<std::size_t>(capacity));
        int length = 0;
        calls = 0;
        while (manager.GetAudioBuffer(block.data(), &length)) {
            all.insert(all.end(), block.begin(), block.begin() + length);
            ++calls;
        }
        EXPECT_EQ(length, 0);
        return all;
    }

    TempDir dir;
};

TEST_F(MovieAudioStreamTest, DefaultBufferHoldsWholeFramesOfAboutThirtyTwoKilobytes)
{
    const struct {
        int channels;
        int bytes;
    } cases[] = {{2, 32768}, {3, 32766}};
    for (const auto& c : cases) {
        const std::string path = Tone("t" + std::to_string(c.channels) + ".wav", c.channels, 0.5);
        DXAUDIORENDERSTREAMSTRUCT stream;
        ASSERT_EQ(stream.Init(path.c_str(), nullptr, 0, -1), 0);
        EXPECT_EQ(stream.m_nSampleBufferSize, c.bytes) << c.channels;
        EXPECT_EQ(stream.m_pConvertBuffer, nullptr);
    }
}

TEST_F(MovieAudioStreamTest, SameFormatGivesTheDecodedBytesAndNoTail)
{
    const std::string path = Tone("same.wav", 2, 1.0);
    const WAVEFORMATEX same = PcmFormat(2, 44100, 16);
    CQVTDirectXMovieManager manager;
    ASSERT_EQ(manager.OpenAudio(path.c_str(), &same, 0, -1), 1);
    EXPECT_EQ(manager.OpenAudio(path.c_str(), &same, 0, -1), 0);
    int calls = 0;
    const std::vector<char> all = Drain(manager, manager.Stream().GetBlockCapacity(), calls);
    const std::vector<std::int16_t> reference = FfmpegDecode(path, 44100, 2);
    ASSERT_EQ(all.size(), reference.size() * 2);
    EXPECT_EQ(std::memcmp(all.data(), reference.data(), all.size()), 0);
    // 176400 bytes: five full updates and a short one that ends the stream.
    EXPECT_EQ(calls, 6);
    int length = 5;
    char spare[4];
    EXPECT_EQ(manager.GetAudioBuffer(spare, &length), 0);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(manager.CloseAudio(), 1);
    EXPECT_EQ(manager.CloseAudio(), 0);
    EXPECT_EQ(manager.GetAudioBuffer(spare, &length), 0);
}

TEST_F(MovieAudioStreamTest, BlocksInTheTargetFormatFromAStartPosition)
{
    const std::string path = Tone("long.wav", 2, 2.0);
    const WAVEFORMATEX target = PcmFormat(1, 22050, 16);
    CQVTDirectXMovieManager manager;
    // A block of 4410 target bytes is 2205 frames: 4410 source frames.
    ASSERT_EQ(manager.OpenAudio(path.c_str(), &target, 4410, 500), 1);
    EXPECT_EQ(manager.Stream().m_nSampleBufferSize, 4410 * 4);
    int calls = 0;
    const std::vector<char> all = Drain(manager, manager.Stream().GetBlockCapacity(), calls);
    // 1.5 s remain after the start: 33075 frames at the target rate.
    EXPECT_NEAR(static_cast<double>(all.size()) / 2, 33075.0, 300.0);
}

TEST_F(MovieAudioStreamTest, FilesWithoutAudioDoNotOpen)
{
    const std::string text = dir.file("note.txt");
    std::ofstream(text) << "no audio here";
    CQVTDirectXMovieManager manager;
    const WAVEFORMATEX target = PcmFormat(2, 44100, 16);
    EXPECT_EQ(manager.OpenAudio(text.c_str(), &target, 0, -1), 0);
    EXPECT_EQ(manager.OpenAudio(dir.file("missing.mp4").c_str(), &target, 0, -1), 0);
    // A block size without a target format means nothing.
    DXAUDIORENDERSTREAMSTRUCT stream;
    EXPECT_NE(stream.Init(Tone("x.wav", 2, 0.2).c_str(), nullptr, 4096, -1), 0);
}

}  // namespace

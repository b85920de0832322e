// The audio track of movie files made by ffmpeg, against ffmpeg's own
// decode of the same files.
#include <gtest/gtest.h>

#include "ToolFiles.h"
#include "qvtExtractAudioFile/qvtExtractAudioFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class ExtractAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTool("ffmpeg"))
            GTEST_SKIP() << "ffmpeg is needed";
    }

    // Two seconds of a small test picture with a tone in the given container.
    std::string MakeMovie(const std::string& name, const std::string& audio)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(RunTool("ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=64x48:rate=10:duration=2 "
                            "-f lavfi -i 'sine=frequency=440:duration=2:sample_rate=44100' " + audio +
                            " -c:v mpeg4 -shortest " + Quoted(path)));
        return path;
    }

    TempDir dir;
};

TEST_F(ExtractAudio, TrackMatchesTheToolsDecode)
{
    const struct {
        const char* name;
        const char* audio;
        int channels;
    } cases[] = {
        {"aac.mp4", "-c:a aac -ac 2", 2},
        {"mp3.avi", "-c:a libmp3lame -ac 1", 1},
        {"pcm.mov", "-c:a pcm_s16le -ac 2", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string movie = MakeMovie(c.name, c.audio);
        const std::string target = dir.file("out.wav");
        ASSERT_EQ(qvtExtractAudioFileA(movie.c_str(), target.c_str(), 0, 0, 16, nullptr, nullptr), 0);
        const WaveData w = ReadWave(target);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.tag, 1);
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        const std::vector<std::int16_t> theirs = FfmpegS16(movie, dir.file("ref.raw"));
        ASSERT_FALSE(theirs.empty());
        EXPECT_EQ(AsS16(w.data), theirs);
    }
}

TEST_F(ExtractAudio, RateChannelsAndBitsAreConverted)
{
    const std::string movie = MakeMovie("conv.mp4", "-c:a aac -ac 2");
    const std::string target = dir.file("conv.wav");
    ASSERT_EQ(qvtExtractAudioFileA(movie.c_str(), target.c_str(), 22050, 1, 8, nullptr, nullptr), 0);
    const WaveData w = ReadWave(target);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.bits, 8);
    EXPECT_NEAR(static_cast<double>(w.data.size()) / 22050, 2.0, 0.1);
    EXPECT_EQ(qvtExtractAudioFileA(movie.c_str(), target.c_str(), 0, 0, 24, nullptr, nullptr), 87);
}

TEST_F(ExtractAudio, ProgressAndCancel)
{
    const std::string movie = MakeMovie("cancel.mp4", "-c:a aac -ac 2");
    struct Seen {
        std::vector<int> percents;
        int stopAt = 1000;
    } seen;
    const qvtExtractProgressFunc record = [](int percent, void* context) {
        auto* s = static_cast<Seen*>(context);
        s->percents.push_back(percent);
        return percent >= s->stopAt ? 1 : 0;
    };
    const std::string done = dir.file("done.wav");
    ASSERT_EQ(qvtExtractAudioFileA(movie.c_str(), done.c_str(), 0, 0, 16, record, &seen), 0);
    ASSERT_GE(seen.percents.size(), 3u);
    EXPECT_EQ(seen.percents.back(), 100);

    seen = Seen{{}, 50};
    const std::string stopped = dir.file("stopped.wav");
    EXPECT_EQ(qvtExtractAudioFileA(movie.c_str(), stopped.c_str(), 0, 0, 16, record, &seen), QVTEXTRACT_CANCELLED);
    EXPECT_FALSE(std::filesystem::exists(stopped));
}

TEST_F(ExtractAudio, FilesWithoutReadableAudio)
{
    const std::string silentMovie = dir.file("video.mp4");
    ASSERT_TRUE(RunTool("ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=64x48:rate=10:duration=1 -c:v mpeg4 " +
                        Quoted(silentMovie)));
    const std::string text = dir.file("text.mp4");
    WriteAllBytes(text, std::vector<unsigned char>(4000, 'q'));
    const std::string target = dir.file("none.wav");
    for (const std::string& bad : {silentMovie, text}) {
        SCOPED_TRACE(bad);
        EXPECT_LT(qvtExtractAudioFileA(bad.c_str(), target.c_str(), 0, 0, 16, nullptr, nullptr), 0);
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    EXPECT_EQ(qvtExtractAudioFileA(dir.file("missing.mp4").c_str(), target.c_str(), 0, 0, 16, nullptr, nullptr), 2);
    const std::string movie = MakeMovie("ok.mp4", "-c:a aac -ac 2");
    EXPECT_EQ(qvtExtractAudioFileA(movie.c_str(), dir.file("no/such/folder.wav").c_str(), 0, 0, 16, nullptr, nullptr),
              3);
}

}  // namespace

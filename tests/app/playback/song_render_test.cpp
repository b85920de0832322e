// Renders whose source is the song renderer: its blocks reach the target in
// order, as many as the song has, and a song with nothing to render fails.
#include "PlaybackFixture.h"

#include "playback/OperationSongRenderer.h"

#include <cstring>
#include <filesystem>

namespace {

// A song of `blocks` blocks of `frames` stereo frames, left n and right -n
// for the song's n-th frame; renders past the song's end give data on.
class RampSong : public OperationSongRenderer {
public:
    RampSong(int blocks, int frames, int stopAfter) : blocks_(blocks), frames_(frames), stopAfter_(stopAfter) {}

    int Start(int rate, int* blockBytes) override
    {
        startedAt = rate;
        *blockBytes = frames_ * 4;
        next_ = 0;
        return blocks_;
    }
    int RenderBlock(void* buffer) override
    {
        if (rendered_ >= stopAfter_)
            return 0;
        ++rendered_;
        auto* out = static_cast<std::int16_t*>(buffer);
        for (int i = 0; i < frames_; ++i, ++next_) {
            out[2 * i] = static_cast<std::int16_t>(next_);
            out[2 * i + 1] = static_cast<std::int16_t>(-next_);
        }
        return frames_ * 4;
    }
    void Stop() override { ++stops; }

    int startedAt = 0;
    int stops = 0;

private:
    int blocks_;
    int frames_;
    int stopAfter_;
    int rendered_ = 0;
    int next_ = 0;
};

class SongRenderTest : public PlaybackTest {
protected:
    void TearDown() override { SetOperationSongRenderer(nullptr); }

    int RenderSong(const std::string& target, int rate)
    {
        const WAVEFORMATEX format = Pcm(2, rate, 16);
        WAVEOPERATIONREQUESTSTRUCT request;
        InitOperationRequest(&request);
        request.renderSong = 1;
        request.songRate = rate;
        request.targetFile = target.c_str();
        request.format = &format;
        request.deviceIndex = kNoDevice;
        request.rangeEnd = kOpenEnd;
        request.loopCount = 1;
        request.waitUntilDone = 1;
        request.checkSpaceFirst = 0;
        return controller.StartOutputOperation(&request);
    }
};

} // namespace

TEST_F(SongRenderTest, TheSongsBlocksReachTheTargetInOrderAndNoMoreThanItHas)
{
    // Blocks of 3000 frames do not divide the pipeline's blocks evenly.
    RampSong song(7, 3000, 100);
    SetOperationSongRenderer(&song);
    ASSERT_EQ(RenderSong(Path("song.wav"), 32000), kOperationStarted);
    EXPECT_EQ(song.startedAt, 32000);
    EXPECT_GE(song.stops, 1);
    EXPECT_EQ(Soxi("-r", Path("song.wav")), "32000");
    const std::vector<std::int16_t> got = SoxSamples16(Path("song.wav"));
    ASSERT_EQ(got.size(), 7u * 3000 * 2);
    for (std::size_t i = 0; i < got.size() / 2; i += 97) {
        ASSERT_EQ(got[2 * i], static_cast<std::int16_t>(i)) << i;
        ASSERT_EQ(got[2 * i + 1], static_cast<std::int16_t>(-static_cast<int>(i))) << i;
    }
}

TEST_F(SongRenderTest, ARendererThatRunsDryEndsTheSongEarly)
{
    RampSong song(7, 3000, 2);
    SetOperationSongRenderer(&song);
    ASSERT_EQ(RenderSong(Path("short.wav"), 44100), kOperationStarted);
    EXPECT_EQ(SoxSamples16(Path("short.wav")).size(), 2u * 3000 * 2);
}

TEST_F(SongRenderTest, NoRendererOrAnEmptySongFailsToOpenTheSource)
{
    EXPECT_EQ(RenderSong(Path("none.wav"), 44100), kOperationNoSongRenderer);
    RampSong empty(0, 3000, 100);
    SetOperationSongRenderer(&empty);
    EXPECT_EQ(RenderSong(Path("empty.wav"), 44100), kOperationNoSynthesizer);
    EXPECT_EQ(controller.GetOutputOperation(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Path("empty.wav")));
}

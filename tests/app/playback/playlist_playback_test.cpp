// Playlist playback on the null device: the track, its pause and the
// position inside the track follow what the device has played, not what the
// reader has read ahead of it.
#include "PlaybackFixture.h"

#include "playback/WaveOperation.h"

#include "win32/nulldevice.h"
#include "winui/Session.h"

namespace {

class PlaylistPlaybackTest : public PlaybackTest {
protected:
    void SetUp() override
    {
        NullDevice_Reset();
        NullDevice_SetClock(NULLCLOCK_REALTIME);
        controller.SetPlaylistLoopMode(0);
    }
    void TearDown() override
    {
        controller.StopOperationAndReport(0, kOutputSlot, nullptr);
        NullDevice_Reset();
    }
};

} // namespace

TEST_F(PlaylistPlaybackTest, TrackPauseAndPositionFollowThePlayedFramesNotTheReadOnes)
{
    // Track 1 for 0.5 s, a 0.2 s pause, track 2 for 1 s: the device's first
    // buffers already hold the pause and the start of track 2.
    constexpr std::int64_t kPauseStart = 22050;
    constexpr std::int64_t kTrack2Start = kPauseStart + 8820;
    WritePlainWave(Path("one.wav"), 2, 44100, 16, StereoRamp(22050, 1, 1));
    WritePlainWave(Path("two.wav"), 2, 44100, 16, StereoRamp(44100, 5, 5));
    const std::string one = Path("one.wav");
    const std::string two = Path("two.wav");
    WavePlaylistItem second{two.c_str(), 200, 1000, nullptr};
    WavePlaylistItem first{one.c_str(), 0, 500, &second};
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    BOOL pause = TRUE;
    EXPECT_EQ(controller.GetPlaylistTrack(&pause), 0) << "no playlist plays";
    EXPECT_FALSE(pause);
    ASSERT_EQ(controller.StartPlaylistPlayback(static_cast<int>(waveOutGetNumDevs()) - 1, &format, &first, 0, 0, 0,
                                               nullptr, 0),
              kOperationStarted);
    CQVTNewImmWaveOperation* output = controller.GetOutputOperation();
    ASSERT_TRUE(winui::PumpUntil([&] { return output->GetFramesPlayed() > kTrack2Start; }, 10000))
        << "read ahead into the second track";

    // Each reading lies between two raw device positions; readings taken
    // across a start are left out.
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 400 && output->GetDevicePosition(nullptr, 0, 1, 0) < kTrack2Start + 22050; ++i) {
        const std::int64_t before = output->GetDevicePosition(nullptr, 0, 1, 0);
        const int track = controller.GetPlaylistTrack(&pause);
        BOOL transition = FALSE;
        const int offset = controller.GetPlaylistTrackOffset(&transition);
        const std::int64_t position = controller.GetPosition(output);
        const std::int64_t source = controller.GetSourcePosition(output);
        const std::int64_t after = output->GetDevicePosition(nullptr, 0, 1, 0);
        winui::PumpUntil([] { return false; }, 5);
        int phase = -1;
        std::int64_t from = 0;
        if (after < kPauseStart)
            phase = 0;
        else if (before >= kPauseStart && after < kTrack2Start)
            phase = 1;
        else if (before >= kTrack2Start)
            phase = 2, from = kTrack2Start;
        if (phase < 0)
            continue;
        ++seen[phase];
        EXPECT_EQ(track, phase == 0 ? 1 : 2) << before;
        EXPECT_EQ(offset, track - 1) << before;
        EXPECT_EQ(pause, phase == 1 ? TRUE : FALSE) << before;
        EXPECT_EQ(transition, pause) << before;
        for (std::int64_t heard : {position, source}) {
            if (phase == 1) {
                EXPECT_EQ(heard, 0) << before;
            } else {
                EXPECT_GE(heard, before - from - 64) << before;
                EXPECT_LE(heard, after - from + 64) << before;
            }
        }
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(PlaylistPlaybackTest, ARenderedPlaylistHasNoTrackToReport)
{
    WritePlainWave(Path("one.wav"), 2, 44100, 16, StereoRamp(3000, 1, 1));
    const std::string one = Path("one.wav");
    const std::string target = Path("list.wav");
    WavePlaylistItem first{one.c_str(), 0, 0, nullptr};
    const WAVEFORMATEX format = Pcm(2, 44100, 16);
    WAVEOPERATIONREQUESTSTRUCT request;
    InitOperationRequest(&request);
    request.playlist = &first;
    request.targetFile = target.c_str();
    request.format = &format;
    request.deviceIndex = kNoDevice;
    request.rangeEnd = kOpenEnd;
    request.loopCount = 1;
    ASSERT_EQ(controller.StartOutputOperation(&request), kOperationStarted);
    ASSERT_TRUE(controller.GetOutputOperation()->WaitForCompletion(10000));
    EXPECT_EQ(controller.GetPlaylistTrack(nullptr), 0);
    EXPECT_EQ(controller.GetPosition(controller.GetOutputOperation()), 3000) << "a render counts every frame";
}

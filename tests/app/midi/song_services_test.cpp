// The song subsystem behind the audio controller: a song rendered into a
// file through the controller, the render failures it reports, and the
// recording tracks the song recorder adds.
#include "PlaybackFixture.h"
#include "RenderFixture.h"

#include "midi/SongRecordHooks.h"
#include "midi/SongServices.h"
#include "playback/OperationSongRenderer.h"
#include "playback/SongRecording.h"

namespace {
class SongServicesTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        RegisterSongServices();
    }
    void TearDown() override
    {
        UnregisterSongServices();
        RenderFixture::TearDown();
    }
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
    TempDir dir;
    CWaveOperationController controller;
};
} // namespace

TEST_F(SongServicesTest, TheControllerRendersTheSongIntoAFile)
{
    Put(8, 480, MakeSongEventNote(0, 60, 960, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    const std::string target = dir.path() + "/song.wav";
    ASSERT_EQ(RenderSong(target, 44100), kOperationStarted);
    const std::vector<int16_t> pcm = SoxSamples16(target);
    // The song lasts one measure (2 s); the block count bounds the file.
    EXPECT_NEAR(pcm.size() / 2.0, 88200, 500);
    const long onset = FirstLoudFrame(pcm, 0, 1);
    EXPECT_GE(onset, 22050);
    EXPECT_LT(onset, 22050 + 500);
}

TEST_F(SongServicesTest, RenderFailuresNameTheirCause)
{
    std::ofstream(config / "Brannox/QuorlenAce64/VxSynth_M.ini") << "SoundFont=/nonexistent.sf2\n";
    EXPECT_EQ(RenderSong(dir.path() + "/a.wav", 44100), kOperationNoSynthesizer);
    char text[512] = {};
    controller.GetOperationErrorText(kOperationNoSynthesizer, text, sizeof text);
    EXPECT_NE(std::string(text).find("synthesizer"), std::string::npos) << text;
    UnregisterSongServices();
    EXPECT_EQ(RenderSong(dir.path() + "/b.wav", 44100), kOperationNoSongRenderer);
    controller.GetOperationErrorText(kOperationNoSongRenderer, text, sizeof text);
    EXPECT_NE(std::string(text).find("song renderer"), std::string::npos) << text;
}

TEST_F(SongServicesTest, RecordingTracksGoToFreeAudioTracks)
{
    SongTrackRecord first, second;
    const int a = AddRecordingTrack(&first);
    const int b = AddRecordingTrack(&second);
    ASSERT_EQ(a, SongTracks::kFirstAudio);
    ASSERT_EQ(b, SongTracks::kFirstAudio + 1);
    EXPECT_EQ(GetRecordingTrackIndex(), b);
    EXPECT_EQ(first.name.substr(0, 3), "Rec");
    EXPECT_EQ(first.name.size(), 8u);
    EXPECT_NE(first.name, second.name);
    EXPECT_EQ(song->PartName(a - 8), first.name);
    SongTrack* track = song->Track(a);
    ASSERT_NE(track, nullptr);
    const SongEventRecord& event = track->records()[0];
    EXPECT_EQ(event.kind(), kEventAudio);
    EXPECT_EQ(event.bytes[7] & 1, 1);
    int length = 0;
    const uint8_t* item = song->pool(kPoolAudio).Find(event.U16(4), &length);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(length, 53);
    uint32_t attribute = 0;
    std::memcpy(&attribute, item + 16, 4);
    EXPECT_EQ(attribute, 0x00FF0000u);
    EXPECT_STREQ(reinterpret_cast<const char*>(item + 20), first.name.c_str());
    for (int i = 2; i < 8; ++i) {
        SongTrackRecord more;
        EXPECT_GE(AddRecordingTrack(&more), 0);
    }
    SongTrackRecord full;
    EXPECT_EQ(AddRecordingTrack(&full), -1);
}

TEST_F(SongServicesTest, AFinishedTakeGetsItsEndAndClearsWhatItCovers)
{
    SongTrackRecord take;
    const int track = AddRecordingTrack(&take);
    ASSERT_EQ(track, SongTracks::kFirstAudio);
    const uint16_t item = song->Track(track)->records()[0].U16(4);
    // An older event on the same track inside the take's time, and one after it.
    std::vector<uint8_t> older(53, 0);
    std::memcpy(older.data(), &take.rate, 4);
    auto cursor = song->OpenTrackCursor(track);
    for (int32_t tick : {480, 3000}) {
        cursor->SeekTick(tick);
        ASSERT_GE(cursor->InsertEventWithData(MakeSongEventF1(0, 0, 0), older.data(), 53, false), 0);
    }
    const uint16_t covered = song->Track(track)->records()[1].U16(4);
    const std::vector<uint8_t> untouched(reinterpret_cast<const uint8_t*>(song->Track(track)->records()),
                                         reinterpret_cast<const uint8_t*>(song->Track(track)->records() +
                                                                          song->Track(track)->count()));
    auto records = [&] {
        const SongTrack* t = song->Track(track);
        return std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(t->records()),
                                    reinterpret_cast<const uint8_t*>(t->records() + t->count()));
    };

    // Without a pending take, or with a track that is not an audio track, nothing changes.
    SongRecordPass& pass = CurrentSongRecordPass();
    pass = SongRecordPass{};
    pass.track = track;
    pass.startTick = 0;
    EndSongAudioRecording(0);
    pass.track = 20;
    pass.pendingItem = item;
    EndSongAudioRecording(0);
    EXPECT_EQ(records(), untouched);

    // One second recorded: 960 ticks at 120 BPM; the event at 480 goes, the one at 3000 stays.
    pass.track = track;
    pass.recordedEnd = take.rate;
    EndSongAudioRecording(960);
    EXPECT_EQ(pass.pendingItem, kNoPoolItem);
    int length = 0;
    const uint8_t* bytes = song->pool(kPoolAudio).Find(item, &length);
    ASSERT_NE(bytes, nullptr);
    uint32_t end = 0;
    std::memcpy(&end, bytes + 12, 4);
    EXPECT_EQ(end, take.rate);
    EXPECT_EQ(length, 53);
    const SongTrack& result = *song->Track(track);
    EXPECT_EQ(result.records()[0].kind(), kEventAudio);
    EXPECT_EQ(result.records()[0].bytes[7] & 1, 0); // no longer pending
    std::vector<std::pair<int32_t, int>> events;
    for (int i = 0, tick = 0; i < result.count(); tick += result.records()[i++].step())
        if (result.records()[i].kind() != kEventRest)
            events.emplace_back(tick, result.records()[i].kind());
    EXPECT_EQ(events, (std::vector<std::pair<int32_t, int>>{{0, kEventAudio}, {3000, kEventAudio}, {3000, kEventEnd}}));
    EXPECT_EQ(song->pool(kPoolAudio).Find(covered, nullptr), nullptr);
}

TEST_F(SongServicesTest, WhilePlayingAlongATakeIsFinishedOnlyWhenAsked)
{
    SongTrackRecord take;
    const int track = AddRecordingTrack(&take);
    const uint16_t item = song->Track(track)->records()[0].U16(4);
    SongRecordPass& pass = CurrentSongRecordPass();
    pass = SongRecordPass{};
    pass.track = track;
    pass.startTick = 0;
    pass.pendingItem = item;
    pass.recordedEnd = take.rate / 2;
    pass.playMode = 2;
    ApplySongAudioEventAtPosition(0);
    // The end is written, the take stays pending.
    EXPECT_EQ(pass.pendingItem, item);
    EXPECT_EQ(song->Track(track)->records()[0].bytes[7] & 1, 1);
    uint32_t end = 0;
    std::memcpy(&end, song->pool(kPoolAudio).Find(item, nullptr) + 12, 4);
    EXPECT_EQ(end, take.rate / 2);
    ApplySongAudioEventAtPosition(1);
    EXPECT_EQ(pass.pendingItem, kNoPoolItem);
    EXPECT_EQ(song->Track(track)->records()[0].bytes[7] & 1, 0);
}

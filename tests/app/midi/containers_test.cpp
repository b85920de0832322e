#include "midi/SongContainer.h"
#include "midi/SongRecordHooks.h"
#include "midi/SongRegistry.h"
#include "midi/Snapshots.h"
#include "midi/TrackContainerClient.h"

#include <gtest/gtest.h>

TEST(SongContainer, StartsAsTheDefaultSong)
{
    SongContainer song(true);
    const struct {
        int part;
        const char* name;
    } names[] = {{0, "Melo1"}, {1, "Bass1"}, {2, "Ac1"}, {3, "Ac2"}, {4, "Obli1"}, {9, "Drum1"}, {5, ""}, {10, ""}};
    for (const auto& n : names)
        EXPECT_EQ(song.PartName(n.part), n.name) << n.part;

    auto tempo = song.OpenTrackCursor(SongTracks::kTempo);
    ASSERT_EQ(tempo->count(), 2);
    EXPECT_EQ(tempo->track()->records()[0].kind(), kEventTempo);
    EXPECT_EQ(tempo->track()->records()[0].U16(4), 12000);
    EXPECT_EQ(tempo->track()->records()[0].step(), 0);
    EXPECT_TRUE(song.IsTrackEmpty(SongTracks::kMeasure));

    const struct {
        int part;
        int portChannel, a, b, c, type;
    } parts[] = {
        {0, 0x00, 1, 0, 10, 1}, {1, 0x01, 2, 0, 11, 1}, {9, 0x09, 0, 127, 5, 6},  {17, 0x11, 0, 0, 15, 1},
        {255, 0xFF, 0, 0, 13, 1}, {256, 0x00, 0, 0, 14, 0}, {264, 0x08, 0, 0, 10, 0},
    };
    for (const auto& p : parts) {
        EXPECT_EQ(song.PortChannel(p.part), p.portChannel) << p.part;
        EXPECT_EQ(song.TableA(p.part), p.a) << p.part;
        EXPECT_EQ(song.TableB(p.part), p.b) << p.part;
        EXPECT_EQ(song.TableC(p.part), p.c) << p.part;
        EXPECT_EQ(song.PartTypeByte(p.part), p.type) << p.part;
    }
    EXPECT_EQ(song.SongByte(0), 64);
    EXPECT_EQ(song.SongByte(5), 40);
    EXPECT_EQ(song.signedSetting(), -18);
    EXPECT_EQ(song.GetContainerKind(), 4);
    EXPECT_FALSE(song.modified());
}

TEST(SongContainer, OpeningACursorCountsNoChange)
{
    SongContainer song(true);
    const auto before = song.counters();
    auto cursor = song.OpenTrackCursor(100);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->count(), 1);
    EXPECT_EQ(song.counters(), before);
    song.OnSettingChange();
    EXPECT_EQ(song.counters(), before);
    EXPECT_EQ(song.OpenTrackCursor(276), nullptr);
}

TEST(SongContainer, PartNamesAreCutAndReported)
{
    SongContainer song(false);
    TrackContainerClient client;
    client.Attach(&song);
    song.SetPartName(7, std::string(40, 'x'));
    EXPECT_EQ(song.PartName(7), std::string(31, 'x'));
    EXPECT_EQ(client.partsOfKind(0x40000), (TrackContainerClient::Range{7, 7}));
    EXPECT_TRUE(song.modified());
    song.SetPartName(300, "ignored");
    EXPECT_EQ(song.PartName(300), "");
}

TEST(SongContainer, UserExclusiveChecksums)
{
    SongContainer song(false);
    // F0 41 10 42 12 [FE 40 00 7F 00 FF] F7: the checksum of 40 00 7F 00.
    song.SetUserExclusive(3, {0xF0, 0x41, 0x10, 0x42, 0x12, 0xFE, 0x40, 0x00, 0x7F, 0x00, 0xFF, 0xF7});
    const std::vector<uint8_t> expected = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
    EXPECT_EQ(song.ReadUserExclusive(3), expected);
    EXPECT_TRUE(song.ReadUserExclusive(4).empty());
    EXPECT_TRUE(song.ReadUserExclusive(999).empty());
}

TEST(TrackContainerClient, WidensRangesPerTrackAndKind)
{
    SongContainer song(false);
    TrackContainerClient client;
    client.Attach(&song);
    auto cursor = song.OpenTrackCursor(12);
    std::vector<SongEventRecord> rests(12, MakeSongEventRest(10));
    cursor->InsertRecords(rests.data(), 12, false);
    client.Reset();
    cursor->track()->NotifyChange(kChangeRecords, 5, 9);
    cursor->track()->NotifyChange(kChangeRecords, 2, 3);
    EXPECT_EQ(client.records(12), (TrackContainerClient::Range{2, 9}));
    cursor->track()->NotifyChange(kChangeAudioItems, 40, -1);
    EXPECT_EQ(client.records(12), (TrackContainerClient::Range{2, 13}));
    EXPECT_EQ(client.tracksOfKind(kChangeAudioItems), (TrackContainerClient::Range{12, 12}));
    EXPECT_EQ(client.tracksOfKind(kChangeRecords), (TrackContainerClient::Range{12, 12}));
    client.Detach();
    cursor->track()->NotifyChange(kChangeRecords, 0, 1);
    EXPECT_EQ(client.records(12), (TrackContainerClient::Range{2, 13}));
}

TEST(Snapshots, BeginTrimsToTheLimitAndTracksAreCopiedOnce)
{
    SongContainer song(false);
    SnapshotList& list = song.snapshots();
    for (int i = 0; i < 25; ++i) {
        list.BeginSnapshot(i);
        list.AddTrack(song, SongTracks::kTempo);
    }
    EXPECT_EQ(list.undo().size(), 20u);
    list.BeginSnapshot(99);
    EXPECT_EQ(list.undo().size(), 19u);
    list.AddTrack(song, 10);
    const size_t size = list.undo().front().bytes.size();
    list.AddTrack(song, 10);
    EXPECT_EQ(list.undo().front().bytes.size(), size);
    EXPECT_EQ(list.undo().front().id, 99);
    EXPECT_TRUE(list.undo().front().pools.test(2));
}

TEST(SongUndoHooks, StepsGoToTheFirstSongAndSavingResumesAtTheNextStep)
{
    SongContainer first(true), second(false);
    SetSongContainers(&first, &second);
    SnapshotList& list = first.snapshots();
    for (int i = 0; i < 20; ++i) {
        BeginSongUndoStep(0);
        ASSERT_EQ(SaveSongTrackForUndo(nullptr, SongTracks::kTempo), 1);
    }
    EXPECT_EQ(list.undo().size(), 20u);
    list.redo().push_back(TrackSnapshot{});
    // The oldest step goes; the step armed makes 20 again at its first track.
    BeginSongUndoStep(0);
    EXPECT_EQ(list.undo().size(), 19u);
    EXPECT_TRUE(list.redo().empty());
    EXPECT_EQ(SaveSongTrackForUndo(&second, SongTracks::kFirstAudio), 1);
    EXPECT_EQ(list.undo().size(), 20u);
    const size_t size = list.undo().front().bytes.size();
    EXPECT_EQ(SaveSongTrackForUndo(&second, SongTracks::kFirstAudio), 1);
    EXPECT_EQ(list.undo().front().bytes.size(), size);
    EXPECT_TRUE(second.snapshots().undo().empty());

    // After a failed save nothing is saved until the next step.
    list.SetEnabled(false);
    EXPECT_EQ(SaveSongTrackForUndo(nullptr, 9), 0);
    BeginSongUndoStep(0);
    EXPECT_EQ(SaveSongTrackForUndo(nullptr, 9), 1);
    SetSongContainers(nullptr, nullptr);
    EXPECT_EQ(SaveSongTrackForUndo(nullptr, 9), 0);
}

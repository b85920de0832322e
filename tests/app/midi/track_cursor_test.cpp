#include "midi/SongContainer.h"
#include "midi/SongTrack.h"
#include "midi/TrackCursor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
SongEventRecord Note(uint16_t step, uint8_t note, uint16_t gate)
{
    return MakeSongEventNote(step, note, gate, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// (kind, step) of every record.
std::vector<std::pair<int, int>> Layout(const SongTrack& track)
{
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < track.count(); ++i)
        out.emplace_back(track.records()[i].kind(), track.records()[i].step());
    return out;
}

using L = std::vector<std::pair<int, int>>;

struct StandaloneTrack {
    SongTrack track{100, 12, 100, nullptr, -1};
    TrackCursor cursor{&track};
    StandaloneTrack() { cursor.EnsureEndMarker(); }
    void Insert(int32_t tick, const SongEventRecord& record, bool sameTickFirst = false)
    {
        cursor.SeekTick(tick);
        cursor.InsertAtTick(&record, 1, sameTickFirst);
    }
};
} // namespace

TEST(SongEventRecord, BuildersPackTheirFields)
{
    const SongEventRecord note = MakeSongEventNote(480, 60, 960, 100, -10, 0xF, 5, 1, 0x1F, 0x1F, 7, 7, 3, 3);
    const uint8_t expected[12] = {0xE0, 0x01, 60, 0xF6, 0xC0, 0x03, 100, 0xFF, 0xFF, 0xFF, 5, 0x80};
    EXPECT_EQ(0, std::memcmp(note.bytes, expected, 12));
    const SongEventRecord measure = MakeSongEventMeasure(1440, 2, 0x23, 0xFF, 1);
    const uint8_t measureBytes[12] = {0xA0, 0x05, 0xFB, 0, 2, 0x23, 0xFF, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(measure.bytes, measureBytes, 12));
    const SongEventRecord audio = MakeSongEventF1(0, -1, 0x1234);
    EXPECT_EQ(audio.kind(), 0xF1);
    EXPECT_EQ(audio.offset(), -1);
    EXPECT_EQ(audio.U16(4), 0x1234);
    EXPECT_EQ(audio.bytes[6], 204);
    EXPECT_EQ(MakeSongEventTempo(7, 12000).U16(4), 12000);
}

TEST(SongTrack, ReserveGrowsInWholeSteps)
{
    SongTrack track(5, 12, 100, nullptr, -1);
    EXPECT_TRUE(track.Reserve(100));
    EXPECT_EQ(track.capacity(), 200);
    EXPECT_TRUE(track.Reserve(0));
    EXPECT_EQ(track.capacity(), 100);
    SongTrack defaulted(5, 12, 0, nullptr, -1);
    defaulted.Reserve(1);
    EXPECT_EQ(defaulted.capacity(), 100);
}

TEST(TrackCursor, InsertPastTheEndFillsTheGapWithRests)
{
    StandaloneTrack t;
    t.Insert(5000, Note(0, 60, 100));
    EXPECT_EQ(Layout(t.track), (L{{0xF8, 1920}, {0xF8, 1920}, {0xF8, 1160}, {60, 0}, {0xFC, 0}}));

    // A record before the end marker first absorbs the gap up to 1920.
    StandaloneTrack u;
    u.Insert(0, Note(0, 60, 100));
    u.Insert(0, Note(100, 61, 100)); // after the first, taking its step 0
    u.Insert(2500, Note(0, 62, 10));
    EXPECT_EQ(Layout(u.track), (L{{60, 0}, {61, 1920}, {0xF8, 580}, {62, 0}, {0xFC, 0}}));
}

TEST(TrackCursor, InsertAtAnOccupiedTick)
{
    StandaloneTrack t;
    const SongEventRecord rest = MakeSongEventRest(960);
    t.cursor.InsertRecords(&rest, 1, false); // rests are never inserted by tick
    t.Insert(960, Note(480, 60, 10)); // the note keeps its own step before the end marker
    ASSERT_EQ(Layout(t.track), (L{{0xF8, 960}, {60, 480}, {0xFC, 0}}));

    // On a rest: the new event replaces it and keeps its step.
    t.Insert(0, Note(0, 50, 10));
    EXPECT_EQ(Layout(t.track), (L{{50, 960}, {60, 480}, {0xFC, 0}}));
    // After the events already there: the note hands its step over.
    t.Insert(960, Note(0, 61, 10));
    EXPECT_EQ(Layout(t.track), (L{{50, 960}, {60, 0}, {61, 480}, {0xFC, 0}}));
    // In front of them with sameTickFirst, with step 0.
    t.Insert(960, Note(0, 59, 10), true);
    EXPECT_EQ(Layout(t.track), (L{{50, 960}, {59, 0}, {60, 0}, {61, 480}, {0xFC, 0}}));
    // Inside a step: the step is cut.
    t.Insert(1000, Note(0, 70, 10));
    EXPECT_EQ(Layout(t.track), (L{{50, 960}, {59, 0}, {60, 0}, {61, 40}, {70, 440}, {0xFC, 0}}));
}

TEST(TrackCursor, SeekReadAndFind)
{
    StandaloneTrack t;
    const SongEventRecord events[] = {Note(480, 60, 10), MakeSongEventTempo(0, 6000), Note(480, 62, 10)};
    t.cursor.SeekTick(0);
    t.cursor.InsertAtTick(events, 3, false);
    // 60@0, tempo@480, 62@480, end@960.
    EXPECT_EQ(t.cursor.SeekTick(480), 480);
    EXPECT_EQ(t.cursor.index(), 1);
    EXPECT_EQ(t.cursor.SeekTick(700), 480);
    EXPECT_EQ(t.cursor.index(), 2);
    EXPECT_EQ(t.cursor.SeekTick(5000), 960);
    t.cursor.SeekTick(700);
    EXPECT_EQ(t.cursor.SeekTick(-220, true), 480);
    EXPECT_EQ(t.cursor.index(), 1);
    SongEventRecord out[8];
    t.cursor.SetIndex(2);
    EXPECT_EQ(t.cursor.Read(out, 8, true), 2);
    EXPECT_EQ(out[1].kind(), 0xFC);
    EXPECT_EQ(t.cursor.TickAtIndex(3), 960);

    const FindPair tempo[] = {{2, 0xF6}};
    t.cursor.SetIndex(3);
    int32_t left = 0;
    EXPECT_EQ(t.cursor.Find(false, tempo, 1, kNoTickLimit, false, &left), 1);
    EXPECT_EQ(t.cursor.index(), 1);
    EXPECT_EQ(t.cursor.FindNext(false, tempo, 1, kNoTickLimit, true, &left), 0);
}

TEST(TrackCursor, TrackEndTickCountsSoundingNotes)
{
    StandaloneTrack empty;
    EXPECT_EQ(empty.cursor.TrackEndTick(), 0);
    StandaloneTrack t;
    t.Insert(0, Note(0, 60, 960));
    EXPECT_EQ(t.cursor.TrackEndTick(), 959);
    StandaloneTrack rests;
    rests.Insert(3000, Note(0, 60, 0));
    EXPECT_EQ(rests.cursor.TrackEndTick(), 3000);
}

TEST(TrackCursor, NormalizeRestsMergesRunsIntoWholeMeasures)
{
    StandaloneTrack t;
    const SongEventRecord records[] = {Note(100, 60, 10), MakeSongEventRest(1000), MakeSongEventRest(1000),
                                       MakeSongEventRest(1000), Note(0, 61, 10)};
    t.cursor.SetIndex(0);
    t.cursor.InsertRecords(records, 5, false);
    t.cursor.NormalizeRests(0, 10000);
    EXPECT_EQ(Layout(t.track), (L{{60, 1920}, {0xF8, 1180}, {61, 0}, {0xFC, 0}}));
}

TEST(TrackCursor, GapsMoveRecordsAndReportTheChange)
{
    StandaloneTrack t;
    TrackCursor watcher(&t.track);
    const SongEventRecord records[] = {Note(10, 60, 1), Note(10, 61, 1), Note(10, 62, 1)};
    t.cursor.SetIndex(0);
    ASSERT_TRUE(t.cursor.InsertRecords(records, 3, false));
    EXPECT_EQ(watcher.changeFlags & 1u, 1u);
    EXPECT_EQ(watcher.changedFirst, 0);
    EXPECT_EQ(watcher.changedLast, 4);
    t.cursor.SetIndex(1);
    ASSERT_TRUE(t.cursor.DeleteRecords(nullptr, 1));
    EXPECT_EQ(Layout(t.track), (L{{60, 10}, {62, 10}, {0xFC, 0}}));
    EXPECT_TRUE(t.track.modified());
}

TEST(TrackCursor, ReleasingTheLastCursorDropsAnEmptyUnmodifiedTrack)
{
    SongContainer song(false);
    EXPECT_EQ(song.Track(40), nullptr);
    song.OpenTrackCursor(40).reset();
    EXPECT_EQ(song.Track(40), nullptr);
    {
        auto cursor = song.OpenTrackCursor(40);
        ASSERT_EQ(cursor->count(), 1);
        cursor->track()->setModified(true);
    }
    EXPECT_NE(song.Track(40), nullptr);
    {
        auto cursor = song.OpenTrackCursor(275);
        cursor->track()->setModified(true);
    }
    EXPECT_EQ(song.Track(275), nullptr);
    // Track 274 gets no end marker.
    EXPECT_EQ(song.OpenTrackCursor(274)->count(), 0);
}

TEST(TrackCursor, EraseToRestsCutsAtBothTicksAndReleasesItems)
{
    SongContainer song(false);
    auto cursor = song.OpenTrackCursor(8);
    const uint8_t data[] = {0xF0, 0x7E, 0xF7};
    // A note at 0 (its step runs to 960), exclusive data at 960, a note at 1200.
    cursor->SeekTick(0);
    const SongEventRecord first = Note(0, 60, 100);
    cursor->InsertAtTick(&first, 1, false);
    cursor->SeekTick(960);
    ASSERT_GE(cursor->InsertEventWithData(MakeSongEventItem(0, kEventExclusiveData, 0), data, 3, false), 0);
    cursor->SeekTick(1200);
    const SongEventRecord last = Note(0, 62, 100);
    cursor->InsertAtTick(&last, 1, false);
    const uint16_t item = song.Track(8)->records()[1].U16(4);
    ASSERT_NE(song.pool(kPoolExclusive).Find(item, nullptr), nullptr);

    // Erase 480..1100, keeping a copy on another track.
    auto copy = song.OpenTrackCursor(9);
    copy->SetIndex(0);
    cursor->EraseToRests(480, 1100, copy.get());
    EXPECT_EQ(Layout(*song.Track(8)),
              (L{{60, 480}, {kEventRest, 480}, {kEventRest, 140}, {kEventRest, 100}, {62, 0}, {kEventEnd, 0}}));
    EXPECT_EQ(song.pool(kPoolExclusive).Find(item, nullptr), nullptr);
    // The copy holds the two pieces that lay in the range: the cut-off rest of the note's step and the data event.
    EXPECT_EQ(Layout(*song.Track(9)), (L{{kEventRest, 480}, {kEventExclusiveData, 140}, {kEventEnd, 0}}));
    int length = 0;
    const uint8_t* kept = song.pool(kPoolExclusive).Find(song.Track(9)->records()[1].U16(4), &length);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(kept, kept + length), std::vector<uint8_t>(data, data + 3));
    EXPECT_EQ(cursor->TickAtIndex(4), 1200);

    // An empty or reversed range changes nothing.
    const L before = Layout(*song.Track(8));
    cursor->EraseToRests(700, 700, nullptr);
    cursor->EraseToRests(900, 300, nullptr);
    EXPECT_EQ(Layout(*song.Track(8)), before);
}

TEST(TrackCursor, CopiesMarkThroughTheFilterAndCopyWithDataGivesOwnItems)
{
    SongContainer song(false), other(false);
    auto source = song.OpenTrackCursor(8);
    const char text[] = "\x01\x02\x03\x04hello";
    source->SeekTick(0);
    ASSERT_GE(source->InsertEventWithData(MakeSongEventItem(0, kEventShortText, 0), text, sizeof text, false), 0);
    source->SeekTick(480);
    const SongEventRecord note = Note(0, 64, 100);
    source->InsertAtTick(&note, 1, false);
    const uint16_t original = song.Track(8)->records()[0].U16(4);

    // Within one container the copy's item is a new item with the same bytes.
    auto target = song.OpenTrackCursor(9);
    source->SetIndex(0);
    target->SetIndex(0);
    auto filter = [](int32_t tick, const SongEventRecord&, void*) { return tick == 480 ? 2 : (tick == 0 ? 1 : 0); };
    ASSERT_TRUE(target->CopyWithData(*source, 2, true, filter, nullptr));
    EXPECT_EQ(target->index(), 2);
    const SongEventRecord* copied = song.Track(9)->records();
    EXPECT_EQ(copied[0].bytes[11] & 0x30, 0x20);
    EXPECT_EQ(copied[1].bytes[11] & 0x30, 0x10);
    const uint16_t own = copied[0].U16(4);
    EXPECT_NE(own, original);
    int length = 0;
    const uint8_t* bytes = song.pool(kPoolShortTexts).Find(own, &length);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 4), "hello");
    // Freeing the original leaves the copy's item.
    song.pool(kPoolShortTexts).Free(original);
    EXPECT_NE(song.pool(kPoolShortTexts).Find(own, nullptr), nullptr);

    // Into another container the item is stored there.
    auto away = other.OpenTrackCursor(8);
    target->SetIndex(0);
    away->SetIndex(0);
    ASSERT_TRUE(away->CopyWithData(*target, 1, false));
    bytes = other.pool(kPoolShortTexts).Find(other.Track(8)->records()[0].U16(4), &length);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes) + 4), "hello");

    // Plain CopyFrom keeps the item number; a track of another record size is refused.
    SongTrack wide(10, 16, 10, nullptr, -1);
    TrackCursor wideCursor(&wide);
    EXPECT_FALSE(wideCursor.CopyFrom(*source, 1, false));
    target->SetIndex(0);
    source->SetIndex(0);
    ASSERT_TRUE(target->CopyFrom(*source, 1, false));
    EXPECT_EQ(song.Track(9)->records()[0].U16(4), original);
}

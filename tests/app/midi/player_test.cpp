#include "midi/SequencerPlayer.h"
#include "midi/SongContainer.h"
#include "midi/TempoMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace {
struct Recorder : PlayerOutput {
    std::vector<PlayerMessage> messages;
    void Send(const PlayerMessage& message) override { messages.push_back(message); }
    std::vector<PlayerMessage> Notes() const
    {
        std::vector<PlayerMessage> out;
        for (const PlayerMessage& m : messages)
            if (m.trackCode < 276 && m.status == 0x90)
                out.push_back(m);
        return out;
    }
    std::vector<PlayerMessage> Status(uint8_t status) const
    {
        std::vector<PlayerMessage> out;
        for (const PlayerMessage& m : messages)
            if (m.trackCode < 276 && m.status == status)
                out.push_back(m);
        return out;
    }
};

void Put(SongContainer& song, int track, int32_t tick, const SongEventRecord& record)
{
    auto cursor = song.OpenTrackCursor(track);
    cursor->SeekTick(tick);
    cursor->InsertAtTick(&record, 1, false);
}

SongEventRecord Note(uint8_t note, uint16_t gate, int8_t offset = 0)
{
    return MakeSongEventNote(0, note, gate, 100, offset, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

// Runs the player block by block as the render does, to the end or a block limit.
int Play(SongContainer& song, Recorder& out, int blocks = 100000)
{
    ToQ1 player(song, out);
    EXPECT_EQ(player.PlayStart(0), 0);
    int block = 0;
    while (!player.stopped() && block < blocks) {
        ++block;
        player.clock().deadline = static_cast<int32_t>(block * 250000.0 / 22050);
        player.Run();
    }
    return block;
}
} // namespace

TEST(SequencerPlayer, MergesTracksInTickThenTrackOrder)
{
    SongContainer song(false);
    Put(song, 20, 0, Note(62, 100));
    Put(song, 9, 0, Note(61, 100));
    Put(song, 9, 480, Note(63, 100));
    Put(song, 20, 240, Note(64, 100));
    Recorder out;
    Play(song, out);
    std::vector<std::pair<int, int>> ons;
    for (const PlayerMessage& m : out.Notes())
        if (m.data2 > 0)
            ons.emplace_back(m.trackCode, m.data1);
    EXPECT_EQ(ons, (std::vector<std::pair<int, int>>{{9, 61}, {20, 62}, {20, 64}, {9, 63}}));
}

TEST(SequencerPlayer, NotesThatDoNotSoundAndRepeatedNotes)
{
    SongContainer song(false);
    Put(song, 8, 0, Note(60, 0));  // gate 0
    Put(song, 8, 0, Note(0, 480)); // note 0
    Put(song, 8, 100, Note(64, 480));
    Put(song, 8, 200, Note(64, 480)); // while 64 sounds: no second note-on, it ends at 680
    Recorder out;
    Play(song, out);
    const auto notes = out.Notes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].data1, 64);
    EXPECT_EQ(notes[0].tick, 100);
    EXPECT_EQ(notes[1].data2, 0);
    EXPECT_EQ(notes[1].tick, 680);
}

TEST(SequencerPlayer, RepeatedProgramsAndBanksAreDroppedUntilAnExclusiveEvent)
{
    SongContainer song(false);
    const int32_t ticks[] = {0, 10, 20, 30, 40, 50, 60};
    const SongEventRecord events[] = {
        MakeSongEventShort(0, kEventControl, 0, 1), MakeSongEventShort(0, kEventProgram, 5, 0),
        MakeSongEventShort(0, kEventControl, 0, 1), MakeSongEventShort(0, kEventProgram, 5, 0),
        MakeSongEventItem(0, kEventExclusiveData, 0), MakeSongEventShort(0, kEventProgram, 5, 0),
        MakeSongEventShort(0, kEventControl, 7, 100),
    };
    for (int i = 0; i < 7; ++i)
        Put(song, 8, ticks[i], events[i]);
    Recorder out;
    Play(song, out);
    EXPECT_EQ(out.Status(kEventProgram).size(), 2u);
    EXPECT_EQ(out.Status(kEventControl).size(), 2u); // bank once, volume once
    EXPECT_EQ(out.Status(kEventExclusiveData).size(), 1u);
}

TEST(SequencerPlayer, PlayOffsetsNeverGoBackBeforeTheTrack)
{
    SongContainer song(false);
    Put(song, 8, 960, Note(60, 100));
    Put(song, 8, 960, Note(62, 100, -10)); // cannot play before 60, which plays at 960
    Put(song, 8, 1440, Note(64, 100));
    Put(song, 9, 960, Note(70, 100, -10)); // alone on its track: 10 ticks early
    Recorder out;
    Play(song, out);
    std::vector<std::pair<int, int32_t>> ons;
    for (const PlayerMessage& m : out.Notes())
        if (m.data2 > 0)
            ons.emplace_back(m.data1, m.tick);
    EXPECT_EQ(ons, (std::vector<std::pair<int, int32_t>>{{70, 950}, {60, 960}, {62, 960}, {64, 1440}}));
}

TEST(SequencerPlayer, EventTimesFollowTheTempoMap)
{
    SongContainer song(false);
    Put(song, SongTracks::kTempo, 960, MakeSongEventTempo(0, 6000));
    Put(song, SongTracks::kTempo, 1920, MakeSongEventTempo(0, 24000));
    for (int32_t tick = 0; tick < 7680; tick += 240)
        Put(song, 8, tick, Note(60 + tick / 240 % 12, 100));
    Recorder out;
    Play(song, out);
    const double block = 250.0 / 22.05;
    int checked = 0;
    for (const PlayerMessage& m : out.Notes()) {
        if (m.data2 == 0)
            continue;
        const double expected = TickSpanToMilliseconds(0, m.tick, 100, song);
        EXPECT_NEAR(m.milliseconds, expected, 1e-6) << m.tick;
        // Sent in the block whose end follows the event.
        const double blockEnd = std::ceil((expected + 0.5) / block) * block;
        EXPECT_LT(m.milliseconds, blockEnd);
        ++checked;
    }
    EXPECT_EQ(checked, 32);
}

TEST(SequencerPlayer, TempoLimitsOfTheClock)
{
    PlaybackClock clock;
    clock.Start(0, 0, 50000, 100);
    EXPECT_DOUBLE_EQ(clock.msPerTick(), 0.25);
    clock.SetTempo(500);
    EXPECT_DOUBLE_EQ(clock.msPerTick(), 12.5);
    clock.SetTempo(200000);
    EXPECT_DOUBLE_EQ(clock.msPerTick(), 0.125);
    clock.SetTempo(12000);
    clock.SetScale(50);
    EXPECT_DOUBLE_EQ(clock.msPerTick(), 12500.0 / 6000);
}

TEST(SequencerPlayer, SongEndsAfterTheLastMeasureWithEveryNoteReleased)
{
    SongContainer song(false);
    // The track ends at tick 3000, in measure 2; the long note lies too far back to lengthen it.
    Put(song, 8, 0, Note(60, 5000));
    Put(song, 8, 3000, MakeSongEventShort(0, kEventControl, 7, 100));
    Recorder out;
    Play(song, out);
    ASSERT_GE(out.messages.size(), 2u);
    const PlayerMessage& end = out.messages.back();
    EXPECT_EQ(end.trackCode, kCodeSongEnd);
    EXPECT_EQ(end.tick, 3840);
    const PlayerMessage& release = out.messages[out.messages.size() - 2];
    EXPECT_EQ(release.status, 0x90);
    EXPECT_EQ(release.data1, 60);
    EXPECT_EQ(release.data2, 0);
    EXPECT_NEAR(end.milliseconds, 4000.0, 1e-6);
}

TEST(SequencerPlayer, AnEmptySongLastsOneMeasure)
{
    SongContainer song(false);
    Recorder out;
    const int blocks = Play(song, out);
    ASSERT_FALSE(out.messages.empty());
    EXPECT_EQ(out.messages.back().trackCode, kCodeSongEnd);
    EXPECT_EQ(out.messages.back().tick, 1920);
    EXPECT_NEAR(blocks * 250.0 / 22.05, 2000.0, 250.0 / 22.05 + 1);
}

namespace {
// Note-ons (tick, note, milliseconds) of a recording.
std::vector<std::tuple<int32_t, int, double>> NoteOns(const Recorder& out)
{
    std::vector<std::tuple<int32_t, int, double>> ons;
    for (const PlayerMessage& m : out.Notes())
        if (m.data2 > 0)
            ons.emplace_back(m.tick, m.data1, m.milliseconds);
    return ons;
}

// Plays block by block, calling between(player, block) before the first block (0) and after each block.
template <typename Between>
void PlayWith(SongContainer& song, Recorder& out, Between between)
{
    ToQ1 player(song, out);
    ASSERT_EQ(player.PlayStart(0), 0);
    between(player, 0);
    for (int block = 1; !player.stopped() && block < 100000; ++block) {
        player.clock().deadline = static_cast<int32_t>(block * 250000.0 / 22050);
        player.Run();
        between(player, block);
    }
}
} // namespace

TEST(SequencerPlayer, FollowsTheMeasurePlayOrderWithJumps)
{
    SongContainer song(false);
    for (int measure = 1; measure <= 4; ++measure)
        Put(song, 8, (measure - 1) * 1920, Note(static_cast<uint8_t>(60 + measure), 100));
    // Across the first jump: its note-off keeps its distance in time.
    Put(song, 9, 0, Note(70, 2400));
    // Positions 1-3 play measures 1, 3, 1; from position 4 on, measure = position - 1.
    song.AddName(0x7FFF, 3, 0, "");
    song.playOrder = {{4, 3}, {1, 0}, {3, 0}, {1, 0}};
    ASSERT_EQ(song.LastPlayOrderMeasure(), 5);

    Recorder out;
    Play(song, out);
    std::vector<std::pair<int, double>> ons;
    for (const auto& [tick, note, ms] : NoteOns(out))
        if (note != 70)
            ons.emplace_back(note, ms);
    const std::vector<std::pair<int, double>> expected = {{61, 0}, {63, 2000}, {61, 4000}, {63, 6000}, {64, 8000}};
    ASSERT_EQ(ons.size(), expected.size());
    for (size_t i = 0; i < ons.size(); ++i) {
        EXPECT_EQ(ons[i].first, expected[i].first) << i;
        EXPECT_NEAR(ons[i].second, expected[i].second, 1e-6) << i;
    }
    std::vector<double> releases70, ons70;
    std::vector<int> measures;
    for (const PlayerMessage& m : out.messages) {
        if (m.trackCode == 9 && m.data1 == 70)
            (m.data2 ? ons70 : releases70).push_back(m.milliseconds);
        if (m.trackCode == kCodeMeasure)
            measures.push_back(m.value16);
    }
    // Measure 1 plays twice, so does its long note; the first release comes 2500 ms after its start.
    ASSERT_EQ(ons70.size(), 2u);
    ASSERT_EQ(releases70.size(), 2u);
    EXPECT_NEAR(releases70[0] - ons70[0], 2500, 1e-6);
    EXPECT_NEAR(releases70[1] - ons70[1], 2500, 1e-6);
    EXPECT_EQ(measures, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(out.messages.back().trackCode, kCodeSongEnd);
    EXPECT_NEAR(out.messages.back().milliseconds, 10000, 1e-6);
}

TEST(SequencerPlayer, WithoutTheNameEntryThePlayOrderTableIsIgnored)
{
    SongContainer song(false);
    Put(song, 8, 0, Note(61, 100));
    Put(song, 8, 1920, Note(62, 100));
    song.AddName(0x7FFF, 2, 0, ""); // bank 2 does not switch it on
    song.playOrder = {{3, 2}, {2, 0}, {2, 0}};
    Recorder out;
    Play(song, out);
    std::vector<int> notes;
    for (const auto& on : NoteOns(out))
        notes.push_back(std::get<1>(on));
    EXPECT_EQ(notes, (std::vector<int>{61, 62}));
}

TEST(SequencerPlayer, TracksEditedWhilePlayingArePlayedFromTheirNewRecords)
{
    SongContainer song(false);
    Put(song, 8, 0, Note(60, 100));
    Put(song, 8, 1920, Note(62, 100));
    Put(song, 8, 2400, Note(63, 100));
    Recorder out;
    bool edited = false;
    PlayWith(song, out, [&](ToQ1&, int block) {
        if (edited || block * 250000.0 / 22050 < 500)
            return;
        edited = true;
        // One event behind the player (its last event, the note-off at 100, has played) and one
        // ahead of it, both before the record it would read next.
        Put(song, 8, 50, Note(64, 100));
        Put(song, 8, 960, Note(65, 100));
    });
    std::vector<std::pair<int32_t, int>> ons;
    for (const auto& [tick, note, ms] : NoteOns(out))
        ons.emplace_back(tick, note);
    EXPECT_EQ(ons, (std::vector<std::pair<int32_t, int>>{{0, 60}, {960, 65}, {1920, 62}, {2400, 63}}));
}

TEST(SequencerPlayer, SelectionOnlyPlaysTheSelectedNotesOfSelectedTracks)
{
    SongContainer song(false);
    auto selected = [](uint8_t note) {
        return MakeSongEventNote(0, note, 100, 100, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0);
    };
    Put(song, 8, 480, selected(60));
    Put(song, 8, 960, Note(61, 100));
    Put(song, 9, 960, selected(62)); // its track is not in the selection
    SongSelection selection;
    selection.kind = 1;
    selection.type = 1;
    selection.tracks.set(8);
    selection.firstTrack = selection.lastTrack = 8;
    song.SetSelection(selection);

    for (bool only : {false, true}) {
        Recorder out;
        PlayWith(song, out, [&](ToQ1& player, int block) {
            if (block == 0)
                player.SetSelectionOnly(only);
        });
        std::vector<int> notes;
        for (const auto& on : NoteOns(out))
            notes.push_back(std::get<1>(on));
        EXPECT_EQ(notes, (only ? std::vector<int>{60} : std::vector<int>{60, 61, 62})) << only;
    }
}

TEST(NoteOffQueue, KeepsTickOrderAndEveryTrackRow)
{
    NoteOffQueue queue;
    EXPECT_EQ(queue.Add(100, 263, 60, 60, 90), -1);
    EXPECT_EQ(queue.Add(50, 8, 61, 61, 90), -1);
    EXPECT_EQ(queue.Add(100, 9, 62, 62, 90), -1); // after the one already at 100
    EXPECT_EQ(queue.Add(70, 263, 60, 60, 90), 60); // the same note again
    EXPECT_EQ(queue.Latest(), 100);
    PlayerMessage m;
    std::vector<std::pair<int, int>> order;
    while (!queue.Empty()) {
        queue.Pop(&m);
        order.emplace_back(m.trackCode, m.tick);
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{8, 50}, {263, 70}, {9, 100}}));
    for (int i = 0; i < 126; ++i)
        ASSERT_EQ(queue.Add(i, 8 + i / 100, i % 100, i % 100, 1), -1);
    EXPECT_EQ(queue.Add(0, 30, 1, 1, 1), -2);
    EXPECT_EQ(queue.Size(), 126);
}


TEST(SequencerPlayer, JumpsLandOnMeasureRecordsWithTheirSignatures)
{
    SongContainer song(false);
    // Four 3/4 measures (1440 ticks, 1500 ms at 120 BPM), the last record closing the track.
    auto measures = song.OpenTrackCursor(SongTracks::kMeasure);
    for (int m = 0; m < 4; ++m) {
        measures->SeekTick(m * 1440);
        const SongEventRecord record = MakeSongEventMeasure(0, 0, 0x23, 7, 0);
        measures->InsertAtTick(&record, 1, false);
        Put(song, 8, m * 1440, Note(static_cast<uint8_t>(61 + m), 100));
    }
    measures.reset();
    song.AddName(0x7FFF, 3, 0, "");
    song.playOrder = {{4, 4}, {1, 0}, {3, 0}, {2, 0}}; // 1, 3, 2, then 4
    Recorder out;
    Play(song, out);
    std::vector<std::pair<int, double>> ons;
    for (const auto& [tick, note, ms] : NoteOns(out))
        ons.emplace_back(note, ms);
    const std::vector<std::pair<int, double>> expected = {{61, 0}, {63, 1500}, {62, 3000}, {64, 4500}};
    ASSERT_EQ(ons.size(), expected.size());
    for (size_t i = 0; i < ons.size(); ++i) {
        EXPECT_EQ(ons[i].first, expected[i].first) << i;
        EXPECT_NEAR(ons[i].second, expected[i].second, 1e-6) << i;
    }
    for (const PlayerMessage& m : out.messages)
        if (m.trackCode == kCodeMeasure)
            EXPECT_EQ(m.data1, 0x23) << m.value16;
    EXPECT_NEAR(out.messages.back().milliseconds, 6000, 1e-6);
}

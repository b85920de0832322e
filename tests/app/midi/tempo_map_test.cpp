#include "midi/MeasureLength.h"
#include "midi/SongContainer.h"
#include "midi/TempoMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
void AddTempo(SongContainer& song, int32_t tick, uint16_t tempo)
{
    auto cursor = song.OpenTrackCursor(SongTracks::kTempo);
    cursor->SeekTick(tick);
    const SongEventRecord record = MakeSongEventTempo(0, tempo);
    cursor->InsertAtTick(&record, 1, false);
}

void AddMeasures(SongContainer& song, uint8_t signature, int count)
{
    auto cursor = song.OpenTrackCursor(SongTracks::kMeasure);
    int32_t tick = 0;
    for (int i = 0; i < count; ++i) {
        cursor->SeekTick(tick);
        const SongEventRecord record = MakeSongEventMeasure(0, 0, signature, 7, 0);
        cursor->InsertAtTick(&record, 1, false);
        tick += MeasureTicks(signature);
    }
    // The last measure's length closes the track.
    cursor->SetIndex(cursor->count() - 2);
    SongEventRecord last;
    cursor->ReadAt(cursor->count() - 2, &last, 1);
    last.setStep(static_cast<uint16_t>(MeasureTicks(signature)));
    cursor->WriteAt(cursor->count() - 2, &last, 1);
}
} // namespace

TEST(TempoMap, DefaultTempoConversions)
{
    SongContainer song(false);
    EXPECT_EQ(TicksToMilliseconds(0, 1920, 100, song), 2000);
    EXPECT_EQ(MillisecondsToTicks(0, 1000, 100, song), 960);
    EXPECT_EQ(TicksToMilliseconds(0, 1920, 200, song), 1000);
    EXPECT_EQ(TicksToMilliseconds(500, 500, 100, song), 0);
    EXPECT_EQ(TempoAt(-5, song), 12000);
}

TEST(TempoMap, ConversionsFollowTempoChangesAgainstTheClosedForm)
{
    SongContainer song(false);
    AddTempo(song, 960, 6000);
    AddTempo(song, 2880, 24000);
    EXPECT_EQ(TempoAt(959, song), 12000);
    EXPECT_EQ(TempoAt(960, song), 6000);
    EXPECT_EQ(TempoAt(100000, song), 24000);
    EXPECT_EQ(TicksToMilliseconds(0, 1920, 100, song), 3000);

    // ms(t) in closed form for this map.
    auto closed = [](double t) {
        const double a = std::min(t, 960.0) * 12500 / 12000;
        const double b = std::clamp(t - 960, 0.0, 1920.0) * 12500 / 6000;
        const double c = std::max(t - 2880, 0.0) * 12500 / 24000;
        return a + b + c;
    };
    for (int32_t from : {0, 100, 960, 2000, 2880, 4000})
        for (int32_t to : {0, 480, 961, 2879, 2881, 10000}) {
            EXPECT_NEAR(TickSpanToMilliseconds(from, to, 100, song), closed(to) - closed(from), 1e-9) << from << " " << to;
            if (to >= from) {
                const double ms = closed(to) - closed(from);
                EXPECT_NEAR(AddMillisecondsToTick(from, ms, 100, song), to, 1e-6) << from << " " << to;
            }
        }
}

TEST(MeasureMap, ThreeFourMeasuresAndTheEmptyTrack)
{
    SongContainer song(false);
    EXPECT_EQ(song.TickToMeasure(3839), 2);
    EXPECT_EQ(song.GetMeasureStartTick(4), 5760);
    EXPECT_EQ(song.GetMeasureSignature(4), kFourFour);
    EXPECT_EQ(song.TickToMeasure(-1), 1);

    AddMeasures(song, 0x23, 3);
    int32_t offset = -1;
    EXPECT_EQ(song.TickToMeasureAndOffset(3000, &offset), 3);
    EXPECT_EQ(offset, 120);
    EXPECT_EQ(song.GetMeasureStartTick(5), 5760);
    EXPECT_EQ(song.TickToMeasure(5760), 5);
    EXPECT_EQ(song.GetMeasureStartTick(0), 0);
    EXPECT_EQ(song.GetMeasureSignature(9), 0x23);
}

TEST(MeasureMap, SignatureLengthsAndTheSongPosition)
{
    EXPECT_EQ(MeasureTicks(0x33), 1920);
    EXPECT_EQ(MeasureTicks(0x30), 7680);
    EXPECT_EQ(PlayerMeasureTicks(0x30), 3840);
    EXPECT_EQ(MeasureTicks(0x57), 1440);

    SongContainer song(false);
    AddTempo(song, 1920, 6000);
    // Measure 1 at 120 BPM (2000 ms), measure 2 at 60 BPM (4000 ms).
    EXPECT_DOUBLE_EQ(MeasureDuration(0, song), 2000.0);
    EXPECT_DOUBLE_EQ(MeasureDuration(1, song), 4000.0);
    EXPECT_DOUBLE_EQ(SongPositionToMilliseconds(3, 3840, song), 6000.0);
    EXPECT_DOUBLE_EQ(SongPositionToMilliseconds(3, 5760, song), 10000.0);
    AddTempo(song, 3840, 24000);
    EXPECT_EQ(MillisecondsToTicks(0, 7000, 100, song), 3840 + 1920);
    EXPECT_DOUBLE_EQ(SongPositionToMilliseconds(2, 2400, song), 3000.0);
}

TEST(MeasureMap, PlayOrderPositionsAndTheLastPosition)
{
    struct Case {
        int bank;
        int32_t value;
        std::vector<std::pair<int, int>> table;
        int position, result, measure, repeats;
    };
    const Case cases[] = {
        {3, 0, {{4, 3}, {1, 0}, {3, 2}, {1, 0}}, 2, 1, 3, 2}, // inside the table
        {3, 0, {{4, 3}, {1, 0}, {3, 2}, {1, 0}}, 6, 1, 5, 0}, // past it: moved by base - count
        {9, 0, {{4, 3}, {1, 0}, {3, 2}, {1, 0}}, 0, 0, 0, 0}, // no position 0
        {2, 0, {{4, 3}, {1, 0}, {3, 2}, {1, 0}}, 2, 1, 2, 0}, // bank 2: no play order
        {7, 0x10000, {{3, 5}, {6, 0}, {6, 0}}, 3, 0, 6, 2}, // repeats: position + 1, entries naming it
        {7, 0x10000, {{3, 5}, {6, 0}, {6, 0}}, 1, 1, 6, 0},
    };
    for (const Case& c : cases) {
        SongContainer song(false);
        song.AddName(0x7FFF, c.bank, c.value, "");
        song.playOrder = c.table;
        int measure = 0, repeats = 0;
        EXPECT_EQ(song.PlayOrderMeasure(c.position, &measure, &repeats), c.result) << c.bank << " " << c.position;
        if (c.result != 0 || c.position > 0) {
            EXPECT_EQ(measure, c.measure) << c.bank << " " << c.position;
            EXPECT_EQ(repeats, c.repeats) << c.bank << " " << c.position;
        }
    }

    // An empty song (one measure) ends inside a table of three positions whose run-on starts at 10.
    SongContainer song(false);
    EXPECT_EQ(song.LastPlayOrderMeasure(), song.SongEndMeasure());
    song.AddName(0x7FFF, 3, 0, "");
    song.playOrder = {{4, 10}, {2, 0}, {1, 0}, {2, 0}};
    EXPECT_EQ(song.LastPlayOrderMeasure(), 3);
    // Positions 1-3 play measures 2, 1, 2: three default measures of 2000 ms.
    EXPECT_DOUBLE_EQ(SongPositionToMilliseconds(3, song.GetMeasureStartTick(2) + 480, song), 4500.0);
}

#include <gtest/gtest.h>

#include "editor/BeatGrid.h"

namespace {

struct Position {
    int measure, beat, tick;
    bool operator==(const Position& o) const { return measure == o.measure && beat == o.beat && tick == o.tick; }
};

Position At(const BeatInfo& grid, int rate, std::int64_t frame)
{
    Position p{};
    grid.FrameToBeatPosition(rate, frame, &p.measure, &p.beat, &p.tick);
    return p;
}

TEST(BeatGrid, FramesToMeasureBeatAndTick)
{
    BeatInfo grid; // 4/4, 120 BPM, origin 0: 22050 frames a beat at 44100 Hz
    const struct {
        std::int64_t frame;
        Position expected;
    } cases[] = {
        {0, {1, 1, 0}},         {22050, {1, 2, 0}},     {88200, {2, 1, 0}},   {11025, {1, 1, 240}},
        {-11025, {-1, 4, 240}}, {-22050, {-1, 4, 0}},   {-66150, {-1, 2, 0}}, {-88200, {-1, 1, 0}},
        {-99225, {-2, 4, 240}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(At(grid, 44100, c.frame), c.expected) << c.frame;

    grid.origin = 88200; // the valid flag does not matter
    EXPECT_EQ(At(grid, 44100, 88200 - 11025), (Position{-1, 4, 240}));
    EXPECT_EQ(At(grid, 44100, 88200 + 22050), (Position{1, 2, 0}));
}

TEST(BeatGrid, SixEightHasShortBeatsOfFewerTicks)
{
    BeatInfo grid;
    grid.meter = 0x57;
    EXPECT_EQ(grid.TicksPerBeat(), 240);
    // A beat is an eighth note: 11025 frames at 120 BPM and 44100 Hz.
    EXPECT_EQ(At(grid, 44100, 11025), (Position{1, 2, 0}));
    EXPECT_EQ(At(grid, 44100, 5513), (Position{1, 1, 120}));
    EXPECT_EQ(At(grid, 44100, 6 * 11025), (Position{2, 1, 0}));
}

TEST(BeatGrid, DistanceBorrowsTicksAndBeats)
{
    BeatInfo grid;
    const std::int64_t a = 3 * 22050 + 18375; // measure 1, beat 4, tick 400
    const std::int64_t b = 88200 + 4594;      // measure 2, beat 1, tick 100
    ASSERT_EQ(At(grid, 44100, a), (Position{1, 4, 400}));
    ASSERT_EQ(At(grid, 44100, b), (Position{2, 1, 100}));
    int measures = -1, beats = -1, ticks = -1;
    EXPECT_EQ(grid.BeatDistance(44100, a, b, &measures, &beats, &ticks), 0);
    EXPECT_EQ(measures, 0);
    EXPECT_EQ(beats, 0);
    EXPECT_EQ(ticks, 180);

    EXPECT_EQ(grid.BeatDistance(44100, 0, 2 * 88200 + 22050 + 11025, nullptr, &beats, &ticks), 2);
    EXPECT_EQ(beats, 1);
    EXPECT_EQ(ticks, 240);
}

TEST(BeatGrid, SetMakesTheGridValidAndSetsTheCurrentTempo)
{
    BeatInfo grid;
    std::uint8_t meter = 0;
    std::uint16_t tempo = 0;
    std::int64_t origin = 7;
    EXPECT_FALSE(grid.Get(&meter, &tempo, &origin));
    EXPECT_EQ(origin, 7);

    grid.Set(0x57, 9000, 1234);
    EXPECT_TRUE(grid.Get(&meter, &tempo, &origin));
    EXPECT_EQ(meter, 0x57);
    EXPECT_EQ(tempo, 9000);
    EXPECT_EQ(origin, 1234);
    EXPECT_EQ(GetCurrentTempo(), 9000);
    SetCurrentTempo(12000);
}

TEST(BeatGrid, DegenerateGridsStayOnTheOrigin)
{
    BeatInfo grid;
    grid.tempo = 0;
    EXPECT_EQ(At(grid, 44100, 123456), (Position{1, 1, 0}));
    grid.tempo = 12000;
    EXPECT_EQ(At(grid, 0, 123456), (Position{1, 1, 0}));
    grid.origin = INT64_MIN; // from a damaged file: counts are clamped, not overflowed
    int measure = 0;
    grid.FrameToBeatPosition(44100, INT64_MAX, &measure, nullptr, nullptr);
    EXPECT_GT(measure, 0);
}

TEST(AcidDialogType, ProposesOneShotBelowThirtySeconds)
{
    EXPECT_EQ(AcidDialogType(0, 29 * 44100 + 44099, 44100), 1);
    EXPECT_EQ(AcidDialogType(0, 30 * 44100, 44100), 3);
    EXPECT_EQ(AcidDialogType(2, 5, 44100), 2);
}

} // namespace

#include "editor/ZeroCrossing.h"

#include "SegmentFixtures.h"

#include <gtest/gtest.h>

namespace {

class ZeroCrossingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Left values by frame: 5 3 -2 -4 -6 | silence x2 | 7 8 0 9 ; the right list reads the second values.
        document_.ReplaceList(DOC_CHANNEL_LEFT, BuildList({{&a_, 0, 5, 0}, {nullptr, 0, 2, 0}, {&b_, 0, 4, 0}}, 16));
        document_.ReplaceList(DOC_CHANNEL_RIGHT, BuildList({{&a_, 0, 5, 0}, {&b_, 0, 4, 1}, {&b_, 0, 2, 1}}, 16));
    }
    std::int64_t Find(int channel, int forward, std::int64_t frame, int expectedResult = 1)
    {
        std::int64_t result = -99;
        EXPECT_EQ(FindZeroCrossing(&document_, channel, forward, frame, &result), expectedResult) << frame;
        return result;
    }

    TempDir dir_;
    SourceFile a_ = MakeSource(dir_, "a.wav", 2, 16, 5, [](int n, int c) {
        static const int values[] = {5, 3, -2, -4, -6};
        return c ? 100 + n : values[n];
    });
    SourceFile b_ = MakeSource(dir_, "b.wav", 2, 16, 4, [](int n, int c) {
        static const int values[] = {7, 8, 0, 9};
        return c ? -1 - n : values[n];
    });
    WaveDocument document_{"doc.wav", 11, 44100, 16, 2};
};

TEST_F(ZeroCrossingTest, FindsTheNearestCrossingInEachDirection)
{
    EXPECT_EQ(Find(1, 1, 1), 2); // 3 then -2: the frame of -2
    EXPECT_EQ(Find(1, 1, 3), 5); // nothing crosses before the silence, which ends the walk at it
    EXPECT_EQ(Find(1, 0, 4), 2); // back from -6: 3 and -2 cross, the frame after 3
    EXPECT_EQ(Find(1, 0, 2), 2);
    EXPECT_EQ(Find(1, 1, 10), 10); // the predecessor is 0: the frame itself
    EXPECT_EQ(Find(1, 0, 9), 9);   // 0 crosses at once: the frame after the earlier neighbour
    EXPECT_EQ(Find(1, 0, 7), 7);   // opens a segment after silence: the walk ends at once
    EXPECT_EQ(Find(1, 0, 0), 0);

    // Channel 2: the right list's second values, 100 .. 104 then -1 .. -4, -1 -2.
    EXPECT_EQ(Find(2, 1, 1), 5);
    EXPECT_EQ(Find(2, 0, 8), 5);
    EXPECT_EQ(Find(2, 1, 6), 6); // no crossing up to the end: the frame stays
}

TEST_F(ZeroCrossingTest, UnreadableSourceStopsTheSearch)
{
    SourceFile missing = a_;
    missing.path = dir_.file("gone.wav");
    WaveDocument document("doc.wav", 10, 44100, 16, 1);
    document.ReplaceList(DOC_CHANNEL_LEFT, BuildList({{&a_, 0, 5, 0}, {&missing, 0, 5, 0}}, 16));
    std::int64_t result = -1;
    EXPECT_EQ(FindZeroCrossing(&document, 1, 1, 4, &result), 0);
    EXPECT_EQ(result, 4);
    EXPECT_EQ(FindZeroCrossing(&document, 1, 0, 7, &result), 0);
    EXPECT_EQ(FindZeroCrossing(&document, 1, 0, 3, &result), 1);
    EXPECT_EQ(result, 2);
}

TEST_F(ZeroCrossingTest, AdjustsRangeEnds)
{
    std::int64_t start = 1, end = 4;
    // Inward: start forward to 2, end backward to 2; a selection keeps one frame.
    EXPECT_TRUE(AdjustRangeToZeroCrossings(&document_, 1, false, true, &start, &end));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 3);

    start = 4, end = 1; // unordered ends are ordered first
    EXPECT_TRUE(AdjustRangeToZeroCrossings(&document_, 1, true, false, &start, &end));
    EXPECT_EQ(start, 1); // 5 and 3 do not cross before the document start
    EXPECT_EQ(end, 5);   // forward from 4 ends at the silence

    start = end = 3;
    EXPECT_FALSE(AdjustRangeToZeroCrossings(&document_, 1, true, true, &start, &end));
}

} // namespace

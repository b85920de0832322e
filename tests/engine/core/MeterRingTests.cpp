// The meter ring: its size, how blocks are metered into it, and the readings.
#include <gtest/gtest.h>

#include <vector>

#include "TransportTestOperation.h"

namespace {

void ExpectPair(const QVTFLOATMETER& got, float left, float right)
{
    EXPECT_FLOAT_EQ(got.left, left);
    EXPECT_FLOAT_EQ(got.right, right);
}

char* Bytes(std::vector<float>& samples)
{
    return reinterpret_cast<char*>(samples.data());
}

TEST(MeterRing, CoversTwoSecondsOfBlocks)
{
    struct Case {
        int rate, bytesPerSample, channels;
        std::uint32_t frames;
        int entries;
    };
    const Case cases[] = {
        {44100, 4, 2, 256, 345},  // 344.53
        {48000, 4, 2, 256, 375},
        {44100, 4, 1, 256, 345},  // 344.5 rounds away from zero
        {22050, 4, 2, 256, 172},
        {96000, 4, 2, 512, 375},
        {44100, 2, 2, 256, 345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        TestOperation op;
        CQVTCritSec lock;
        op.InitMeters(c.rate, c.bytesPerSample, c.channels, &lock, c.frames);
        const TRANSSTRUCT* ring = op.Ring();
        EXPECT_EQ(ring->entryCount, c.entries);
        EXPECT_EQ(ring->blockBytes, c.bytesPerSample * c.channels * static_cast<int>(c.frames));
        EXPECT_EQ(ring->writePointer, ring->ringStart);
        EXPECT_EQ(ring->ringEnd, ring->ringStart + c.entries);
        EXPECT_EQ(ring->lock, &lock);
        EXPECT_EQ(ring->framesPerBlock, c.frames);
        for (int i = 0; i < c.entries; ++i)
            ASSERT_EQ(ring->ringStart[i].left + ring->ringStart[i].right, 0.0f);
    }
}

TEST(MeterRing, StereoBlocksLeaveTheirPeaks)
{
    TestOperation op;
    op.InitMeters(44100, 4, 2, nullptr, 256);
    std::vector<float> source(2 * 1024);
    for (std::size_t i = 0; i < source.size(); i += 2) {
        source[i] = 0.5f;
        source[i + 1] = -0.25f;
    }
    std::vector<float> destination(source.size(), 9.0f);
    MeterAndCopyMemory32(2, Bytes(destination), Bytes(source), 1, 1024 * 8, op.Ring());
    EXPECT_EQ(destination, source);
    const TRANSSTRUCT* ring = op.Ring();
    EXPECT_EQ(ring->written, 4);
    EXPECT_EQ(ring->writePointer, ring->ringStart + 4);
    EXPECT_EQ(ring->blockFill, 0);
    for (int i = 0; i < 4; ++i)
        ExpectPair(ring->ringStart[i], 0.5f, 0.25f);
    ExpectPair(ring->ringStart[4], 0.0f, 0.0f);
}

TEST(MeterRing, MonoBlocksCarryOverBetweenCalls)
{
    TestOperation op;
    op.InitMeters(44100, 4, 1, nullptr, 256);
    std::vector<float> first(300, 0.1f);
    first[280] = -0.7f;  // in the second block
    std::vector<float> second(212, 0.2f);
    MeterAndCopyMemory32(1, Bytes(first), Bytes(first), 1, 300 * 4, op.Ring());
    EXPECT_EQ(op.Ring()->written, 1);
    EXPECT_EQ(op.Ring()->blockFill, 44 * 4);
    MeterAndCopyMemory32(1, Bytes(second), Bytes(second), 1, 212 * 4, op.Ring());
    EXPECT_EQ(op.Ring()->written, 2);
    ExpectPair(op.Ring()->ringStart[0], 0.1f, 0.1f);
    ExpectPair(op.Ring()->ringStart[1], 0.7f, 0.7f);
    EXPECT_FLOAT_EQ(first[280], -0.7f);  // metered in place, unchanged
}

TEST(MeterRing, WriterWrapsAroundTheRing)
{
    TestOperation op;
    op.InitMeters(30, 4, 2, nullptr, 10);  // 6 entries
    ASSERT_EQ(op.Ring()->entryCount, 6);
    op.FeedBlocks({{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}, {0.4f, 0.4f}, {0.5f, 0.5f}, {0.6f, 0.6f},
                   {0.7f, 0.8f}, {0.9f, 1.0f}});
    const TRANSSTRUCT* ring = op.Ring();
    EXPECT_EQ(ring->written, 8);
    EXPECT_EQ(ring->writePointer, ring->ringStart + 2);
    ExpectPair(ring->ringStart[0], 0.7f, 0.8f);
    ExpectPair(ring->ringStart[1], 0.9f, 1.0f);
    ExpectPair(ring->ringStart[2], 0.3f, 0.3f);
}

TEST(MeterRing, WithoutARingSamplesAreOnlyCopied)
{
    std::vector<float> source = {0.5f, -0.5f, 0.25f, 1.0f};
    {
        TestOperation op;  // never set up
        std::vector<float> destination(4, 0.0f);
        MeterAndCopyMemory32(2, Bytes(destination), Bytes(source), 1, 16, op.Ring());
        EXPECT_EQ(destination, source);
        EXPECT_EQ(op.Ring()->written, 0);
        EXPECT_EQ(op.Ring()->blockFill, 0);
    }
    {
        TestOperation op;
        op.InitMeters(44100, 4, 2, nullptr, 0);  // no frames per block: no ring
        EXPECT_EQ(op.Ring()->ringStart, nullptr);
        EXPECT_EQ(op.Ring()->entryCount, 0);
        std::vector<float> destination(4, 0.0f);
        MeterAndCopyMemory32(1, Bytes(destination), Bytes(source), 1, 16, op.Ring());
        EXPECT_EQ(destination, source);
    }
    std::vector<float> destination(4, 0.0f);
    MeterAndCopyMemory32(1, Bytes(destination), Bytes(source), 1, 16, nullptr);
    EXPECT_EQ(destination, source);
}

TEST(MeterRing, FreeMetersTwiceKeepsTheCounts)
{
    TestOperation op;
    CQVTCritSec lock;
    op.InitMeters(30, 4, 2, nullptr, 10);
    op.FeedBlocks({{0.1f, 0.1f}, {0.2f, 0.2f}});
    op.InitMeters(30, 4, 2, &lock, 10);  // again: a fresh ring
    EXPECT_EQ(op.Ring()->written, 0);
    op.FeedBlocks({{0.3f, 0.3f}});
    op.FreeMeters();
    op.FreeMeters();
    const TRANSSTRUCT* ring = op.Ring();
    EXPECT_EQ(ring->ringStart, nullptr);
    EXPECT_EQ(ring->writePointer, nullptr);
    EXPECT_EQ(ring->entryCount, 0);
    EXPECT_EQ(ring->blockBytes, 0);
    EXPECT_EQ(ring->channels, 0);
    EXPECT_EQ(ring->written, 1);
    EXPECT_EQ(ring->framesPerBlock, 10u);
    EXPECT_EQ(ring->lock, &lock);
}

class FloatMeter : public ::testing::Test {
protected:
    void SetUp() override
    {
        op.InitMeters(30, 4, 2, nullptr, 10);  // 6 entries of 10 frames
        ASSERT_EQ(op.Ring()->entryCount, 6);
        op.NewStart();
    }

    TestOperation op;
};

TEST(FloatMeterSetUp, SilentBeforeInitMetersAndUnlessRunning)
{
    for (FMMeterState mode : {FMPlayback, FMLatest, FMRecording}) {
        SCOPED_TRACE(static_cast<int>(mode));
        TestOperation op;
        op.NewStart();
        int valid = -1;
        ExpectPair(op.Read(100, mode, &valid), 0.0f, 0.0f);
        EXPECT_EQ(valid, 0);

        TestOperation stopped;
        stopped.InitMeters(30, 4, 2, nullptr, 10);
        stopped.FeedBlocks({{0.5f, 0.5f}, {0.5f, 0.5f}});
        ExpectPair(stopped.Read(15, mode), 0.0f, 0.0f);
        stopped.NewStart();
        stopped.NewStop();
        ExpectPair(stopped.Read(15, mode), 0.0f, 0.0f);
    }
}

TEST_F(FloatMeter, PlaybackPeaksSinceTheLastReadThroughThePosition)
{
    int valid = -1;
    ExpectPair(op.Read(0, FMPlayback, &valid), 0.0f, 0.0f);  // nothing written yet
    EXPECT_EQ(valid, 0);
    op.FeedBlocks({{0.1f, 0.4f}, {0.2f, 0.3f}, {0.3f, 0.2f}, {0.4f, 0.1f}});
    ExpectPair(op.Read(25, FMPlayback, &valid), 0.3f, 0.4f);  // blocks 0..2
    EXPECT_EQ(valid, 0);
    ExpectPair(op.Read(29, FMPlayback), 0.3f, 0.4f);           // the same block again
    ExpectPair(op.Read(30, FMPlayback), 0.4f, 0.2f);           // blocks 2..3
    ExpectPair(op.Read(10, FMPlayback), 0.0f, 0.0f);           // moved back
    ExpectPair(op.Read(20, FMPlayback), 0.3f, 0.3f);           // blocks 1..2
    EXPECT_EQ(op.Ring()->lastRead, 2);
}

TEST_F(FloatMeter, PlaybackOutsideTheWindowShowsAnEntryWellInsideIt)
{
    op.FeedBlocks({{0.1f, 0.1f}, {0.2f, 0.2f}, {0.3f, 0.3f}, {0.4f, 0.4f}, {0.5f, 0.5f}, {0.6f, 0.6f},
                   {0.7f, 0.7f}, {0.8f, 0.8f}, {0.9f, 0.9f}});
    // Written 9, window 3..8: slot (9 - 5) mod 6 holds block 4.
    ExpectPair(op.Read(10, FMPlayback), 0.5f, 0.5f);
    ExpectPair(op.Read(95, FMPlayback), 0.5f, 0.5f);  // ahead of the writer
    EXPECT_EQ(op.Ring()->lastRead, 0);
    // Fewer blocks than the distance: the slot would be negative and is taken as 0.
    TestOperation young;
    young.InitMeters(30, 4, 2, nullptr, 10);
    young.NewStart();
    young.FeedBlocks({{0.1f, 0.2f}, {0.3f, 0.4f}});
    ExpectPair(young.Read(50, FMPlayback), 0.1f, 0.2f);
    ExpectPair(young._GetFloatMeter(young.Ring(), -5, nullptr, FMPlayback), 0.1f, 0.2f);  // negative: block 0
}

TEST_F(FloatMeter, LatestPeaksSinceThePreviousRead)
{
    op.FeedBlocks({{0.2f, 0.1f}, {0.6f, 0.3f}, {0.1f, 0.5f}});
    int valid = 0;
    ExpectPair(op.Read(12345, FMLatest, &valid), 0.6f, 0.5f);
    EXPECT_EQ(valid, 1);
    ExpectPair(op.Read(0, FMLatest), 0.6f, 0.5f);  // nothing new: the last value
    op.FeedBlocks({{0.25f, 0.05f}});
    ExpectPair(op.Read(0, FMLatest), 0.25f, 0.05f);
    // More blocks than the ring holds: only those still in it count.
    op.FeedBlocks({{0.9f, 0.9f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f}, {0.1f, 0.1f},
                   {0.1f, 0.2f}});
    ExpectPair(op.Read(0, FMLatest), 0.1f, 0.2f);
}

TEST_F(FloatMeter, RecordingCountsFromWhereTheFirstBlockBegan)
{
    // The recording position does not start at 0; before the first block
    // arrives it only marks where the blocks begin.
    int valid = 0;
    ExpectPair(op.Read(1000, FMRecording, &valid), 0.0f, 0.0f);
    EXPECT_EQ(valid, 1);
    ExpectPair(op.Read(1005, FMRecording), 0.0f, 0.0f);
    op.FeedBlocks({{0.3f, 0.1f}, {0.6f, 0.2f}, {0.2f, 0.4f}});
    ExpectPair(op.Read(1025, FMRecording), 0.6f, 0.2f);  // blocks 0 and 1
    ExpectPair(op.Read(1028, FMRecording), 0.6f, 0.2f);  // nothing new
    ExpectPair(op.Read(1030, FMRecording), 0.2f, 0.4f);  // block 2
}

}  // namespace

namespace {

TEST(MeterCopyForms, MergeFaderAndMeterOnlyFormsMeterWhatTheyLeave)
{
    TestOperation op;
    op.InitMeters(44100, 4, 2, nullptr, 256);
    std::vector<float> source(2 * 256, 0.25f);
    std::vector<float> into(2 * 256, 0.5f);
    MeterAndMergeMemory32(2, Bytes(into), Bytes(source), 1, 256 * 8, op.Ring());
    EXPECT_EQ(into[0], 0.75f);
    EXPECT_EQ(op.Ring()->written, 1);
    ExpectPair(op.Ring()->ringStart[0], 0.75f, 0.75f);

    const QVTFADERMULDIVSTRUCT half{1, 2};
    std::vector<float> faded(2 * 256);
    FaderMeterAndCopyMemory32(2, Bytes(faded), Bytes(into), 1, 256 * 8, &half, op.Ring());
    EXPECT_EQ(faded[1], 0.375f);
    ExpectPair(op.Ring()->ringStart[1], 0.375f, 0.375f);

    std::vector<float> untouched = faded;
    MeterMemory(Bytes(untouched), 2, 256 * 8, op.Ring());
    EXPECT_EQ(untouched, faded);
    EXPECT_EQ(op.Ring()->written, 3);

    // A zero divisor is unity; without a ring the samples are still written.
    const QVTFADERMULDIVSTRUCT unity{7, 0};
    std::vector<float> copy(4);
    std::vector<float> four = {1.0f, -1.0f, 0.5f, 0.25f};
    FaderMeterAndCopyMemory32(2, Bytes(copy), Bytes(four), 1, 16, &unity, nullptr);
    EXPECT_EQ(copy, four);
}

TEST(MeterCopyForms, TheSendFormCopiesAtItsLevel)
{
    const QVTFADERMULDIVSTRUCT quarter{1, 4};
    std::vector<float> source = {1.0f, -0.5f, 0.25f, 2.0f};
    std::vector<float> send(4);
    SendLevelAndCopyMemory32(2, Bytes(send), Bytes(source), 1, 16, &quarter);
    EXPECT_EQ(send, (std::vector<float>{0.25f, -0.125f, 0.0625f, 0.5f}));
    // In place, mono, and a null level is unity.
    SendLevelAndCopyMemory32(1, Bytes(source), Bytes(source), 1, 8, &quarter);
    EXPECT_EQ(source, (std::vector<float>{0.25f, -0.125f, 0.25f, 2.0f}));
    SendLevelAndCopyMemory32(1, Bytes(send), Bytes(source), 1, 16, nullptr);
    EXPECT_EQ(send, source);
}

TEST(MeterCopyForms, TheFaderPanpotFormAppliesItsFourGains)
{
    // Right input moved wholly to the left output, left input halved.
    const QVTFADERPANPOTMULDIVSTRUCT gains{{1, 2}, {0, 1}, {1, 1}, {0, 1}};
    std::vector<float> frames = {0.5f, 0.25f, -1.0f, 1.0f};
    FaderPanpotAndCopyMemory32(2, Bytes(frames), Bytes(frames), 1, 16, &gains);
    EXPECT_EQ(frames, (std::vector<float>{0.5f, 0.0f, 0.5f, 0.0f}));
    std::vector<float> mono = {0.5f, -0.5f};
    std::vector<float> out(2);
    FaderPanpotAndCopyMemory32(1, Bytes(mono), Bytes(out), 1, 8, &gains);
    EXPECT_EQ(out, (std::vector<float>{0.25f, -0.25f}));
    FaderPanpotAndCopyMemory32(1, Bytes(mono), Bytes(out), 1, 8, nullptr);
    EXPECT_EQ(out, mono);
}

}  // namespace

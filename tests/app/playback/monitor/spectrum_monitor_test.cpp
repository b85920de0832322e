// The spectrum monitor's queue: its depth, the blocks it drops, and reads
// inside the queue and past it.
#include "playback/FFTDataMonitor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

WAVEFORMATEX Float(DWORD rate)
{
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    f.nChannels = 2;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = 32;
    f.nBlockAlign = 8;
    f.nAvgBytesPerSec = rate * 8;
    return f;
}

// Blocks whose left sample is its running position and right its negative.
void AddRampBlocks(CFFTDataMonitor& monitor, int blocks, int frames)
{
    for (int b = 0; b < blocks; ++b) {
        const float base = static_cast<float>(monitor.NextPosition());
        std::vector<float> left(static_cast<std::size_t>(frames)), right(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            left[static_cast<std::size_t>(i)] = base + static_cast<float>(i);
            right[static_cast<std::size_t>(i)] = -(base + static_cast<float>(i));
        }
        monitor.AddBlock({left.data(), right.data()}, frames);
    }
}

struct Read {
    std::vector<float> left, right;
};

Read ReadRun(CFFTDataMonitor& monitor, std::int64_t position, int count)
{
    Read r{std::vector<float>(static_cast<std::size_t>(count), 0.5f), std::vector<float>(static_cast<std::size_t>(count), 0.5f)};
    monitor.ReadSamples(position, count, {r.left.data(), r.right.data()});
    return r;
}

} // namespace

TEST(SpectrumMonitorTest, TheQueueKeepsASecondOfBlocksPlusOne)
{
    CFFTDataMonitor monitor;
    monitor.Reset(Float(44100));
    monitor.SetQueueDepth(4096);
    AddRampBlocks(monitor, 20, 4096);
    EXPECT_EQ(monitor.QueuedBlocks(), 12);
    EXPECT_EQ(monitor.FirstPosition(), 8 * 4096);
    EXPECT_EQ(monitor.NextPosition(), 20 * 4096);

    // A rate below the block length still keeps five.
    monitor.Reset(Float(8000));
    monitor.SetQueueDepth(9000);
    AddRampBlocks(monitor, 9, 100);
    EXPECT_EQ(monitor.QueuedBlocks(), 6);

    // A reset drops everything; before a depth nothing is kept, but the
    // positions count what came.
    monitor.Reset(Float(48000));
    EXPECT_EQ(monitor.QueuedBlocks(), 0);
    EXPECT_EQ(monitor.NextPosition(), 0);
    AddRampBlocks(monitor, 3, 10);
    EXPECT_EQ(monitor.QueuedBlocks(), 0);
    EXPECT_EQ(monitor.NextPosition(), 30);
    WAVEFORMATEX format{};
    monitor.GetFormat(&format);
    EXPECT_EQ(format.nSamplesPerSec, 48000u);
}

TEST(SpectrumMonitorTest, ReadsRunAcrossBlocksOrFallBackToTheNewestSamples)
{
    CFFTDataMonitor monitor;
    monitor.Reset(Float(44100));
    monitor.SetQueueDepth(1024);
    AddRampBlocks(monitor, 8, 1024);

    // 100 samples before a block's end, the rest from the next.
    const Read across = ReadRun(monitor, 2 * 1024 - 100, 300);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(across.left[static_cast<std::size_t>(i)], static_cast<float>(2 * 1024 - 100 + i)) << i;
        ASSERT_EQ(across.right[static_cast<std::size_t>(i)], -static_cast<float>(2 * 1024 - 100 + i)) << i;
    }
    // Ending exactly at the next position counts as outside: the newest run.
    const Read newest = ReadRun(monitor, 8 * 1024 - 500, 500);
    EXPECT_EQ(newest.left.front(), static_cast<float>(8 * 1024 - 500));
    EXPECT_EQ(newest.left.back(), static_cast<float>(8 * 1024 - 1));
    const Read past = ReadRun(monitor, 1 << 20, 700);
    EXPECT_EQ(past.left.back(), static_cast<float>(8 * 1024 - 1));

    // With five blocks or fewer nothing comes from outside the queue.
    monitor.Reset(Float(44100));
    monitor.SetQueueDepth(1024);
    AddRampBlocks(monitor, 5, 1024);
    const Read none = ReadRun(monitor, -10, 100);
    EXPECT_EQ(none.left.front(), 0.5f);
    EXPECT_EQ(none.right.back(), 0.5f);
}

TEST(SpectrumMonitorTest, BlocksLargerThanTheRoomMadeAreDroppedAndTheQueueGoesOnAfterThem)
{
    CFFTDataMonitor monitor;
    monitor.Reset(Float(44100));
    monitor.SetQueueDepth(1024, 4096);
    AddRampBlocks(monitor, 6, 4096);  // the largest blocks take the ring's room
    EXPECT_GE(monitor.QueuedBlocks(), 6);
    const Read big = ReadRun(monitor, 5 * 4096, 2048);
    EXPECT_EQ(big.left.front(), static_cast<float>(5 * 4096));
    EXPECT_EQ(big.right.back(), -static_cast<float>(5 * 4096 + 2047));
    AddRampBlocks(monitor, 1, 4097);
    EXPECT_EQ(monitor.QueuedBlocks(), 0);
    EXPECT_EQ(monitor.FirstPosition(), 6 * 4096 + 4097);
    AddRampBlocks(monitor, 8, 1000);
    const Read after = ReadRun(monitor, 6 * 4096 + 4097 + 3500, 1000);
    for (int i = 0; i < 1000; i += 111)
        ASSERT_EQ(after.left[static_cast<std::size_t>(i)], static_cast<float>(6 * 4096 + 4097 + 3500 + i)) << i;
}

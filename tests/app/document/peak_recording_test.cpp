// Peaks of a recording in progress, taken block by block from the engine's
// recording buffer.
#include "TempDir.h"
#include "document/PeakCache.h"
#include "VxWaveCore/Locks.h"
#include "VxWaveCore/RecordingBuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

class PeakRecordingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 44100, 176400, 4, 16, 0};
        ASSERT_EQ(buffer.Create(&format, dir.file("spill.tmp").c_str(), 1, 0x40000, LLONG_MAX, &lock,
                                dir.file("spill.dsf").c_str()),
                  1);
        // Only positive samples on the left, only negative ones on the right.
        std::vector<std::int16_t> samples(2048 * 2);
        for (int i = 0; i < 2048; ++i) {
            samples[static_cast<std::size_t>(2 * i)] = static_cast<std::int16_t>(100 + i % 50);
            samples[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::int16_t>(-1000 - i % 7);
        }
        ASSERT_GT(buffer.PutSampleData(samples.data(), 2048, 4), 0);
    }

    TempDir dir;
    CQVTCritSec lock;
    CQVTAudioMemoryBufferManager buffer;
    PeakCache cache;
};

TEST_F(PeakRecordingTest, RangesStartFromTheirFirstValue)
{
    cache.AddRecordedBlock(&buffer, 1024);
    cache.AddRecordedBlock(&buffer, 1024);
    EXPECT_EQ(cache.GetCoveredFrames(), 2048);

    int v[4] = {};
    ASSERT_EQ(cache.GetPeakRange(0, 2048, &v[0], &v[1], &v[2], &v[3]), 1);
    EXPECT_EQ(v[0], 149);
    EXPECT_EQ(v[1], 100); // not 0: the range holds no sample of 0
    EXPECT_EQ(v[2], -1000);
    EXPECT_EQ(v[3], -1006);

    // Under one entry the frames are read from the buffer itself.
    ASSERT_EQ(cache.GetPeakRange(10, 20, &v[0], &v[1], &v[2], &v[3]), 1);
    EXPECT_EQ(v[0], 129);
    EXPECT_EQ(v[1], 110);
    EXPECT_EQ(v[2], -1000);
    EXPECT_EQ(v[3], -1006);
}

TEST_F(PeakRecordingTest, RangesPastTheRecordedPeaksGiveNothing)
{
    cache.AddRecordedBlock(&buffer, 1024);
    int v[4] = {1, 1, 1, 1};
    EXPECT_EQ(cache.GetPeakRange(4096, 512, &v[0], &v[1], &v[2], &v[3]), 0);
    EXPECT_EQ(v[0] | v[1] | v[2] | v[3], 0);

    cache.ResetRecordedPeaks();
    EXPECT_EQ(cache.GetCoveredFrames(), 0);
    EXPECT_EQ(cache.GetPeakRange(0, 512, &v[0], &v[1], &v[2], &v[3]), 0);
}

} // namespace

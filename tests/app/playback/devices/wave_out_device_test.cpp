// The wave-out device's ring, pre-roll and clocks on the null device.
#include "WaveOutFixture.h"

#include "win32/threads.h"

namespace {

TEST_F(WaveOutDeviceTest, ClosedDeviceHasNoClockAndTakesNoWrites)
{
    EXPECT_EQ(device.GetPlayedTime(nullptr, nullptr, nullptr), 0.0);
    EXPECT_EQ(device.GetSourceTime(nullptr, nullptr, nullptr), 0.0);
    EXPECT_FALSE(WriteBlock());
    EXPECT_FALSE(device.AllocateBlocks(2, kBlockBytes)) << "a ring exists already";
}

TEST_F(WaveOutDeviceTest, OpenSignalsSpaceAndReportsWhyItFailed)
{
    ASSERT_TRUE(NullDevice_RefuseFormat(NULLDIR_OUTPUT, 0, 8000, 0, 0, WAVERR_BADFORMAT));
    BOOL badFormat = FALSE;
    EXPECT_FALSE(device.Open(NullOutputId(), &format, space, &badFormat, 0, 0, FALSE));
    EXPECT_TRUE(badFormat);
    NullDevice_Reset();
    NullDevice_SetClock(NULLCLOCK_STEPPED);
    NullDevice_SetNoDriver(NULLNODRIVER_OPEN, NULLDIR_OUTPUT);
    EXPECT_FALSE(device.Open(NullOutputId(), &format, space, &badFormat, 0, 0, FALSE));
    EXPECT_FALSE(badFormat);
    NullDevice_SetNoDriver(NULLNODRIVER_NONE, NULLDIR_OUTPUT);
    ASSERT_TRUE(device.Open(NullOutputId(), &format, space, &badFormat, 0, 0, FALSE));
    EXPECT_EQ(WaitForSingleObject(space, 0), WAIT_OBJECT_0);
}

TEST_F(WaveOutDeviceTest, PrerollHoldsPlaybackUntilTheRingIsFull)
{
    ASSERT_TRUE(OpenPaused());
    for (int i = 0; i < kBlocks - 1; ++i)
        ASSERT_TRUE(WriteBlock());
    EXPECT_TRUE(device.IsPaused());
    ASSERT_TRUE(NullDevice_AdvanceClock(kBlocks * kBlockMilliseconds));
    EXPECT_EQ(PlayedFrames(), 0) << "a paused device plays nothing";
    EXPECT_EQ(device.GetQueuedBytes(), (kBlocks - 1) * kBlockBytes);

    ASSERT_TRUE(WriteBlock());
    EXPECT_FALSE(device.IsPaused());
    EXPECT_TRUE(device.CountBlocks(FALSE, FALSE)) << "four blocks fill the ring";
    EXPECT_NE(WaitForSingleObject(space, 0), WAIT_OBJECT_0) << "a full ring has no space";

    ASSERT_TRUE(NullDevice_AdvanceClock(kBlockMilliseconds));
    EXPECT_EQ(WaitForSingleObject(space, 0), WAIT_OBJECT_0) << "a returned block frees a slot";
    ASSERT_TRUE(NullDevice_AdvanceClock(3 * kBlockMilliseconds));
    EXPECT_TRUE(device.IsDrained());
    EXPECT_EQ(PlayedFrames(), kBlocks * kBlockFrames) << "a device that ran dry played only what it had";
    EXPECT_DOUBLE_EQ(device.GetPlayedTime(nullptr, nullptr, nullptr), kBlocks * kBlockMilliseconds);
}

TEST_F(WaveOutDeviceTest, StartWithQueuedPlaysAShortSource)
{
    ASSERT_TRUE(OpenPaused());
    ASSERT_TRUE(WriteBlock());
    ASSERT_TRUE(WriteBlock(-1, TRUE, kBlockBytes / 2));
    device.StartWithQueued();
    EXPECT_FALSE(device.IsPaused());
    int queued = 0;
    device.GetPlayedTime(nullptr, &queued, nullptr);
    EXPECT_EQ(queued, 2);
    ASSERT_TRUE(NullDevice_AdvanceClock(2 * kBlockMilliseconds));
    EXPECT_TRUE(device.IsDrained());
    EXPECT_EQ(PlayedFrames(), kBlockFrames + kBlockFrames / 2);
}

TEST_F(WaveOutDeviceTest, PausedClockStandsStill)
{
    NullDevice_SetClock(NULLCLOCK_REALTIME);
    ASSERT_TRUE(OpenPaused());
    for (int i = 0; i < kBlocks; ++i)
        ASSERT_TRUE(WriteBlock());
    Sleep(15);
    device.Pause();
    const std::int64_t atPause = PlayedFrames();
    Sleep(40);
    EXPECT_EQ(PlayedFrames(), atPause);
    EXPECT_LE(atPause, kBlocks * kBlockFrames);
}

TEST_F(WaveOutDeviceTest, PauseCountsThePartOfTheBlockPlayedSoFar)
{
    ASSERT_TRUE(OpenPaused());
    for (int i = 0; i < kBlocks; ++i)
        ASSERT_TRUE(WriteBlock());
    ASSERT_TRUE(NullDevice_AdvanceClock(kBlockMilliseconds + kBlockMilliseconds / 2));
    device.Pause();
    const std::int64_t played = kBlockFrames + kBlockFrames / 2;
    EXPECT_EQ(PlayedFrames(), played) << "one block returned, half of the next heard";
    EXPECT_EQ(SourceFrames(), played);
    ASSERT_TRUE(NullDevice_AdvanceClock(2 * kBlockMilliseconds));
    EXPECT_EQ(PlayedFrames(), played);

    device.StartWithQueued();
    EXPECT_GE(PlayedFrames(), played) << "resuming does not step the clock back";
    ASSERT_TRUE(NullDevice_AdvanceClock(kBlockMilliseconds / 2));
    device.Pause();
    EXPECT_EQ(PlayedFrames(), 2 * kBlockFrames);
    EXPECT_EQ(SourceFrames(), 2 * kBlockFrames);
}

TEST_F(WaveOutDeviceTest, SourceClockFollowsSpeedAndDirection)
{
    struct Case {
        const char* name;
        BOOL noClamp;
        std::int64_t expected;
    };
    // Range start 100: a reverse block of 300 source frames runs 200 frames
    // before position 0; turning forward snaps back to 0 unless unclamped.
    const Case cases[] = {
        {"clamped", FALSE, -100 + 2 * kBlockFrames},
        {"unclamped", TRUE, -300 + 2 * kBlockFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenPaused(100, 1000, c.noClamp));
        ASSERT_TRUE(WriteBlock(300 * 2, FALSE));
        ASSERT_TRUE(WriteBlock(2 * kBlockBytes, TRUE));
        device.StartWithQueued();
        ASSERT_TRUE(NullDevice_AdvanceClock(kBlockMilliseconds));
        device.Pause();
        EXPECT_EQ(SourceFrames(), -300);
        device.StartWithQueued();
        ASSERT_TRUE(NullDevice_AdvanceClock(kBlockMilliseconds));
        EXPECT_EQ(SourceFrames(), c.expected);
        EXPECT_EQ(PlayedFrames(), 2 * kBlockFrames) << "the played clock ignores speed";
        device.Close();
    }
}

TEST_F(WaveOutDeviceTest, LostDriverIsFlaggedAndTheWriteAccepted)
{
    ASSERT_TRUE(OpenPaused());
    EXPECT_TRUE(device.IsDeviceOk());
    NullDevice_SetNoDriver(NULLNODRIVER_LOST, NULLDIR_OUTPUT);
    EXPECT_TRUE(WriteBlock());
    EXPECT_FALSE(device.IsDeviceOk());
    EXPECT_TRUE(device.IsDrained()) << "the block was dropped";
}

TEST_F(WaveOutDeviceTest, OverflowWriterQueuesWhatTheFullRingCannotTake)
{
    ASSERT_TRUE(OpenPaused());
    for (int i = 0; i < kBlocks + 2; ++i)
        ASSERT_TRUE(WriteBlock());
    EXPECT_EQ(device.GetQueuedBytes(), kBlocks * kBlockBytes) << "no queued slot was overwritten";
    for (int i = 0; i < kBlocks + 2; ++i)
        ASSERT_TRUE(NullDevice_AdvanceClock(kBlockMilliseconds));
    for (int wait = 0; wait < 200 && !(device.IsDrained() && PlayedFrames() == (kBlocks + 2) * kBlockFrames);
         ++wait) {
        NullDevice_AdvanceClock(kBlockMilliseconds);
        Sleep(10);
    }
    EXPECT_TRUE(device.IsDrained());
    EXPECT_EQ(PlayedFrames(), (kBlocks + 2) * kBlockFrames);
}

TEST_F(WaveOutDeviceTest, ReopenAfterCloseStartsAFreshClock)
{
    ASSERT_TRUE(OpenPaused());
    for (int i = 0; i < kBlocks; ++i)
        ASSERT_TRUE(WriteBlock());
    ASSERT_TRUE(NullDevice_AdvanceClock(kBlocks * kBlockMilliseconds));
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(NullDevice_GetOpenCount(), 0u);
    ASSERT_TRUE(OpenPaused());
    ASSERT_TRUE(WriteBlock());
    device.StartWithQueued();
    ASSERT_TRUE(NullDevice_AdvanceClock(kBlockMilliseconds));
    EXPECT_EQ(PlayedFrames(), kBlockFrames);
}

} // namespace

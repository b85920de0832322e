// The timed device tests: input, output and both at once, with their
// progress messages.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "NullDeviceFixture.h"
#include "VxWaveCore/FormatRecord.h"
#include "VxWaveCore/WaveDevices.h"

namespace {

using WaveDeviceTiming = NullDeviceTest;

constexpr WPARAM Steps(int output, int input)
{
    return (static_cast<DWORD>(output) << 16) | (static_cast<DWORD>(input) & 0xFFFFu);
}

void ExpectProgress(const std::vector<PostedMessage>& messages, const std::vector<WPARAM>& steps, int count)
{
    ASSERT_EQ(messages.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(messages[i].message, WPWAVETEST_PROGRESS);
        EXPECT_EQ(messages[i].window, kWindow);
        EXPECT_EQ(messages[i].wParam, steps[i]) << i;
        EXPECT_EQ(messages[i].lParam, static_cast<LPARAM>(count) << 16) << i;
    }
}

DWORD OutputVolume()
{
    HWAVEOUT device = nullptr;
    const CQVTWAVEFORMATEX format(2, 44100, 16, 0);
    EXPECT_EQ(waveOutOpen(&device, 0, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    DWORD volume = 0;
    EXPECT_EQ(waveOutGetVolume(device, &volume), MMSYSERR_NOERROR);
    waveOutClose(device);
    return volume;
}

void SetOutputVolume(DWORD volume)
{
    HWAVEOUT device = nullptr;
    const CQVTWAVEFORMATEX format(2, 44100, 16, 0);
    ASSERT_EQ(waveOutOpen(&device, 0, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutSetVolume(device, volume), MMSYSERR_NOERROR);
    waveOutClose(device);
}

TEST_F(WaveDeviceTiming, OutputTestPlaysEveryBufferAndRestoresTheVolume)
{
    SetOutputVolume(0x80004000u);
    CQVTWaveOutTest test;
    const DWORD result = test.WaveTest(0, 44100, 2, 16, 3, kWindow);
    EXPECT_GE(result, 1u);
    EXPECT_LT(result, 2000u);
    EXPECT_EQ(test.GetResult(), result);
    EXPECT_EQ(test.GetRun().returned, 3);
    for (DWORD time : test.GetRun().returnTimes)
        EXPECT_NE(time, 0u);
    // Every buffer may already be back at the first wait.
    const auto messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].wParam, Steps(0, -1));
    EXPECT_EQ(messages[0].lParam, 3 << 16);
    EXPECT_EQ(OutputVolume(), 0x80004000u);
    EXPECT_EQ(NullDevice_GetOpenCount(), 0u);
}

TEST_F(WaveDeviceTiming, TestsTakeTheBuffersRealTime)
{
    NullDevice_SetClock(NULLCLOCK_REALTIME);
    CQVTWaveOutTest output;
    const DWORD played = output.WaveTest(0, 8000, 1, 8, 3, kWindow);
    // Three fifths of a second, each buffer awaited in turn.
    EXPECT_GE(played, 550u);
    EXPECT_LT(played, 1500u);
    ExpectProgress(Messages(), {Steps(0, -1), Steps(1, -1), Steps(2, -1)}, 3);
    ASSERT_EQ(output.GetRun().positions.size(), 3u);
    EXPECT_LE(output.GetRun().positions[0], output.GetRun().positions[2]);

    CQVTWaveInTest input;
    const DWORD recorded = input.WaveTest(0, 44100, 2, 16, 2, nullptr);
    EXPECT_GE(recorded, 350u);
    EXPECT_LT(recorded, 1500u);
    EXPECT_EQ(input.GetPositionFormat(), static_cast<int>(TIME_MS));
}

TEST_F(WaveDeviceTiming, InputTestCountsTheReturnedBuffers)
{
    CQVTWaveInTest test;
    EXPECT_EQ(test.GetPositionFormat(), -1);
    const DWORD result = test.WaveTest(0, 48000, 2, 24, 4, kWindow);
    EXPECT_GE(result, 1u);
    EXPECT_EQ(test.GetRun().returned, 4);
    EXPECT_EQ(test.GetPositionFormat(), static_cast<int>(TIME_MS));
    const auto messages = Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].wParam, Steps(-1, 0));
    EXPECT_EQ(messages[0].lParam, 4 << 16);
    EXPECT_EQ(NullDevice_GetOpenCount(), 0u);
}

TEST_F(WaveDeviceTiming, DeviceErrorsGiveZeroAndReleaseEverything)
{
    struct Case {
        const char* name;
        void (*arrange)();
    };
    const Case cases[] = {
        {"no driver", [] { NullDevice_SetNoDriver(NULLNODRIVER_OPEN, NULLDIR_BOTH); }},
        {"driver lost", [] { NullDevice_SetNoDriver(NULLNODRIVER_LOST, NULLDIR_BOTH); }},
        {"format refused", [] { NullDevice_RefuseFormat(NULLDIR_BOTH, WAVE_FORMAT_PCM, 0, 0, 0, WAVERR_BADFORMAT); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NullDevice_Reset();
        NullDevice_HideSystemDevices(TRUE);
        NullDevice_SetClock(NULLCLOCK_INSTANT);
        c.arrange();
        CQVTWaveOutTest output;
        EXPECT_EQ(output.WaveTest(0, 44100, 2, 16, 3, kWindow), 0u);
        CQVTWaveInTest input;
        EXPECT_EQ(input.WaveTest(0, 44100, 2, 16, 3, kWindow), 0u);
        EXPECT_EQ(NullDevice_GetOpenCount(), 0u);
        EXPECT_TRUE(output.GetRun().headers.empty());
        EXPECT_TRUE(input.GetRun().headers.empty());
    }
    CQVTWaveOutTest none;
    EXPECT_EQ(none.WaveTest(0, 44100, 2, 16, 0, kWindow), 0u);
    EXPECT_EQ(none.AllocAndPrepareBuffer(2), 0);  // no device open
    EXPECT_EQ(none.WriteBufferAndWait(), 0u);
}

TEST_F(WaveDeviceTiming, BuffersThatDoNotComeBackGiveZero)
{
    NullDevice_SetClock(NULLCLOCK_STEPPED);  // never advanced: nothing is consumed
    CQVTWaveOutTest output;
    EXPECT_EQ(output.WaveTest(0, 44100, 2, 16, 1, kWindow), 0u);
    EXPECT_EQ(output.GetRun().returned, 1);  // handed back by the reset, too late
    ExpectProgress(Messages(), {Steps(0, -1)}, 1);
    EXPECT_EQ(NullDevice_GetOpenCount(), 0u);
}

// Runs the full-duplex test on the stepped clock and collects its results.
struct DuplexRun {
    int collected = 0;
    DWORD input = 7, output = 7;
};

DuplexRun AdvanceUntilCollected()
{
    DuplexRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!run.collected && std::chrono::steady_clock::now() < deadline) {
        NullDevice_AdvanceClock(200);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        run.collected = wvGetWaveTestResult(&run.input, &run.output);
    }
    return run;
}

TEST_F(WaveDeviceTiming, DuplexTestRunsBothSidesAtOnce)
{
    NullDevice_SetClock(NULLCLOCK_STEPPED);
    ASSERT_EQ(wvCanWaveTest(), 1);
    ASSERT_EQ(wvWaveTest(0, 44100, 2, 16, 0, 48000, 2, 16, 3, kWindow), 1);
    EXPECT_EQ(wvCanWaveTest(), 0);
    EXPECT_EQ(wvWaveTest(0, 44100, 2, 16, 0, 48000, 2, 16, 3, kWindow), 0);
    DWORD input = 7, output = 7;
    EXPECT_EQ(wvGetWaveTestResult(&input, &output), 0);  // the clock has not moved
    EXPECT_EQ(input, 7u);
    EXPECT_EQ(wvCanWaveTest(), 0);

    const DuplexRun run = AdvanceUntilCollected();
    ASSERT_EQ(run.collected, 1);
    EXPECT_GE(run.input, 1u);
    EXPECT_GE(run.output, 1u);
    EXPECT_NE(run.input, WPWAVETEST_NOT_TESTED);
    EXPECT_NE(run.output, WPWAVETEST_NOT_TESTED);
    EXPECT_EQ(wvCanWaveTest(), 1);
    EXPECT_EQ(NullDevice_GetOpenCount(), 0u);
    EXPECT_EQ(wvGetWaveTestResult(&input, &output), 0);

    const auto messages = Messages();
    ASSERT_GE(messages.size(), 3u);
    EXPECT_EQ(messages.back().wParam, 3u * 0x10001u);
    EXPECT_EQ(messages.back().lParam, (3 << 16) | 1);
    bool inputStep = false, outputStep = false;
    for (size_t i = 0; i + 1 < messages.size(); ++i) {
        EXPECT_EQ(messages[i].lParam, 3 << 16);
        inputStep |= LOWORD(messages[i].wParam) != 0xFFFF;
        outputStep |= HIWORD(messages[i].wParam) != 0xFFFF;
    }
    EXPECT_TRUE(inputStep);
    EXPECT_TRUE(outputStep);
}

TEST_F(WaveDeviceTiming, DuplexTestReportsEachSide)
{
    struct Case {
        const char* name;
        int inputDevice, outputDevice;
        void (*arrange)();
        bool inputPasses, outputPasses;
    };
    const Case cases[] = {
        {"input failing", 0, 0, [] { NullDevice_SetNoDriver(NULLNODRIVER_OPEN, NULLDIR_INPUT); }, false, true},
        {"output failing", 0, 0, [] { NullDevice_SetNoDriver(NULLNODRIVER_LOST, NULLDIR_OUTPUT); }, true, false},
        {"input only", 0, -1, [] {}, true, true},
        {"output only", -1, 0, [] {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NullDevice_Reset();
        NullDevice_HideSystemDevices(TRUE);
        NullDevice_SetClock(NULLCLOCK_STEPPED);
        c.arrange();
        ASSERT_EQ(wvWaveTest(c.inputDevice, 44100, 2, 16, c.outputDevice, 44100, 2, 16, 2, kWindow), 1);
        const DuplexRun run = AdvanceUntilCollected();
        ASSERT_EQ(run.collected, 1);
        EXPECT_EQ(run.input != 0, c.inputPasses) << run.input;
        EXPECT_EQ(run.output != 0, c.outputPasses) << run.output;
        EXPECT_EQ(run.input == WPWAVETEST_NOT_TESTED, c.inputDevice < 0);
        EXPECT_EQ(run.output == WPWAVETEST_NOT_TESTED, c.outputDevice < 0);
    }
}

}  // namespace

// A wave-out device on the null device's stepped clock: 8 kHz mono 16-bit,
// blocks of 10 ms.
#pragma once

#include "NullDeviceFixture.h"

#include "playbackdevices/WaveOutDevice.h"
#include "win32/files.h"
#include "win32/sync.h"

#include <vector>

constexpr int kBlockFrames = 80;
constexpr int kBlockBytes = kBlockFrames * 2;
constexpr DWORD kBlockMilliseconds = 10;

class WaveOutDeviceTest : public NullDeviceTest {
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        space = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_TRUE(device.AllocateBlocks(kBlocks, kBlockBytes));
    }
    void TearDown() override
    {
        device.Close();
        device.FreeBlocks();
        CloseHandle(space);
        NullDeviceTest::TearDown();
    }

    // Opens paused with clear counts, as the start routine does.
    BOOL OpenPaused(std::int64_t rangeStart = INT64_MAX, std::int64_t rangeEnd = INT64_MIN, BOOL noClamp = FALSE)
    {
        if (!device.Open(NullOutputId(), &format, space, nullptr, rangeStart, rangeEnd, noClamp))
            return FALSE;
        device.Pause();
        device.ClearCounts();
        return TRUE;
    }
    BOOL WriteBlock(int sourceBytes = -1, BOOL forward = TRUE, int bytes = kBlockBytes)
    {
        return device.Write(silence.data(), bytes, sourceBytes, forward);
    }
    std::int64_t PlayedFrames()
    {
        std::int64_t frames = -1;
        device.GetPlayedTime(nullptr, nullptr, &frames);
        return frames;
    }
    std::int64_t SourceFrames()
    {
        std::int64_t frames = -1;
        device.GetSourceTime(nullptr, nullptr, &frames);
        return frames;
    }

    static constexpr int kBlocks = 4;
    WAVEFORMATEX format = PcmFormat(8000, 1, 16);
    std::vector<char> silence = std::vector<char>(kBlockBytes * 2, 0);
    HANDLE space = nullptr;
    CWaveOutDevice device;
};

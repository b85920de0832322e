// The wave-out device on ALSA's null PCM: the whole ALSA path in real time.
#include "DeviceByName.h"
#include "WaveOutFixture.h"

#include "win32/threads.h"

#include <cstdlib>

namespace {

TEST(WaveOutAlsaNull, PlaysEveryBlockAndCountsItsFrames)
{
    setenv("QA_ALSA_PCMS", "null", 1);
    NullDevice_HideSystemDevices(FALSE);
    const int id = FindOutput("null (ALSA)");
    if (id < 0) {
        unsetenv("QA_ALSA_PCMS");
        NullDevice_HideSystemDevices(TRUE);
        GTEST_SKIP() << "ALSA's null PCM does not open here";
    }
    const WAVEFORMATEX format = PcmFormat(48000, 2, 16);
    constexpr int kFrames = 480;
    constexpr int kBlocks = 4;
    constexpr int kWrites = 12;
    std::vector<char> block(kFrames * 4, 0);
    HANDLE space = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    {
        CWaveOutDevice device;
        ASSERT_TRUE(device.AllocateBlocks(kBlocks, kFrames * 4));
        ASSERT_TRUE(device.Open(static_cast<UINT>(id), &format, space, nullptr, 0, INT64_MIN, FALSE));
        device.Pause();
        device.ClearCounts();
        for (int i = 0; i < kWrites; ++i) {
            while (device.CountBlocks(FALSE, FALSE))
                ASSERT_EQ(WaitForSingleObject(space, 2000), WAIT_OBJECT_0);
            ASSERT_TRUE(device.Write(block.data(), kFrames * 4, -1, TRUE));
        }
        for (int wait = 0; wait < 300 && !device.IsDrained(); ++wait)
            Sleep(10);
        ASSERT_TRUE(device.IsDrained());
        std::int64_t played = 0;
        std::int64_t source = 0;
        device.GetPlayedTime(nullptr, nullptr, &played);
        device.GetSourceTime(nullptr, nullptr, &source);
        EXPECT_EQ(played, kWrites * kFrames);
        EXPECT_EQ(source, kWrites * kFrames);
        device.Close();
    }
    CloseHandle(space);
    unsetenv("QA_ALSA_PCMS");
    NullDevice_HideSystemDevices(TRUE);
}

} // namespace

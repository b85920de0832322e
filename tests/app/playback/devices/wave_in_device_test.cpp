// The wave-in device on the null device's stepped clock (8 kHz mono 16-bit,
// buffers of 10 ms): recorded bytes come out in order across buffers, the
// buffers go back to the driver, and a lost driver freezes the clock.
#include "NullDeviceFixture.h"

#include "playbackdevices/WaveInDevice.h"
#include "win32/files.h"
#include "win32/sync.h"
#include "win32/threads.h"

#include <cmath>
#include <vector>

namespace {

constexpr int kBufferFrames = 80;
constexpr int kBufferBytes = kBufferFrames * 2;
constexpr int kBuffers = 3;
constexpr DWORD kToneHz = 100;

class WaveInDeviceTest : public NullDeviceTest {
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        NullDevice_SetInputSignal(NULLSIGNAL_TONE, kToneHz);
        data = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        ASSERT_TRUE(device.AllocateBlocks(kBuffers, kBufferBytes));
    }
    void TearDown() override
    {
        device.Close();
        device.FreeBlocks();
        CloseHandle(data);
        NullDeviceTest::TearDown();
    }
    // Opened, buffers queued and started, as an operation's start does.
    void OpenAndStart()
    {
        ASSERT_TRUE(device.Open(NullInputId(), &format, data, nullptr));
        device.Reset();
        ASSERT_TRUE(device.QueueBuffers());
        device.Start();
    }
    static bool Signalled(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

    WAVEFORMATEX format = PcmFormat(8000, 1, 16);
    CWaveInDevice device;
    HANDLE data = nullptr;
};

} // namespace

TEST_F(WaveInDeviceTest, ReadsCrossBuffersInOrderAndTheBuffersGoBackToTheDriver)
{
    OpenAndStart();
    EXPECT_TRUE(device.IsFull(FALSE)) << "every buffer is with the driver";
    EXPECT_FALSE(Signalled(data));
    std::vector<std::int16_t> got(4 * kBufferFrames, 0);
    int copied = -1;
    EXPECT_FALSE(device.Read(got.data(), 100, &copied)) << "nothing has come back yet";
    EXPECT_EQ(copied, 0);

    ASSERT_TRUE(NullDevice_AdvanceClock(20));
    EXPECT_TRUE(Signalled(data));
    auto* bytes = reinterpret_cast<char*>(got.data());
    // Reads of any size follow the recorded stream, across buffer ends.
    ASSERT_TRUE(device.Read(bytes, 100, &copied));
    EXPECT_EQ(copied, 100);
    ASSERT_TRUE(device.Read(bytes + 100, 400, &copied));
    EXPECT_EQ(copied, 2 * kBufferBytes - 100) << "only what two buffers held";
    EXPECT_FALSE(device.Read(bytes + 2 * kBufferBytes, 10, &copied));
    ASSERT_TRUE(device.QueueBuffers());
    EXPECT_TRUE(device.IsFull(FALSE));
    EXPECT_FALSE(Signalled(data)) << "all buffers back with the driver";

    // The requeued buffers record on: four buffers in all, one sine.
    ASSERT_TRUE(NullDevice_AdvanceClock(20));
    ASSERT_TRUE(device.Read(bytes + 2 * kBufferBytes, 2 * kBufferBytes, &copied));
    EXPECT_EQ(copied, 2 * kBufferBytes);
    for (int i = 0; i < 4 * kBufferFrames; ++i)
        ASSERT_NEAR(got[static_cast<std::size_t>(i)], 16384.0 * std::sin(2.0 * M_PI * kToneHz * i / 8000.0), 2.0)
            << "frame " << i;
    std::int64_t frames = 0;
    device.GetRecordedTime(nullptr, nullptr, &frames);
    EXPECT_GE(frames, 4 * kBufferFrames);
}

TEST_F(WaveInDeviceTest, ALostDriverEndsQueueingAndFreezesTheClock)
{
    OpenAndStart();
    EXPECT_TRUE(device.IsClockLive());
    ASSERT_TRUE(NullDevice_AdvanceClock(10));
    int copied = 0;
    std::vector<char> buffer(kBufferBytes);
    ASSERT_TRUE(device.Read(buffer.data(), kBufferBytes, &copied));
    NullDevice_SetNoDriver(NULLNODRIVER_LOST, NULLDIR_INPUT);
    EXPECT_FALSE(device.QueueBuffers());
    EXPECT_FALSE(device.IsClockLive());
    EXPECT_FALSE(Signalled(data));
    DWORD first = 0;
    const double before = device.GetRecordedTime(&first, nullptr, nullptr);
    Sleep(30);
    DWORD second = 0;
    EXPECT_EQ(device.GetRecordedTime(&second, nullptr, nullptr), before);
    EXPECT_EQ(first, second);
}

TEST_F(WaveInDeviceTest, OpenFailuresTellARefusedFormatFromAMissingDriver)
{
    struct Case {
        bool refuse;
        BOOL badFormat;
    };
    for (const Case c : {Case{true, TRUE}, Case{false, FALSE}}) {
        SCOPED_TRACE(c.refuse);
        NullDevice_Reset();
        if (c.refuse)
            NullDevice_RefuseFormat(NULLDIR_INPUT, 0, 8000, 0, 0, WAVERR_BADFORMAT);
        else
            NullDevice_SetNoDriver(NULLNODRIVER_OPEN, NULLDIR_INPUT);
        BOOL badFormat = !c.badFormat;
        EXPECT_FALSE(device.Open(NullInputId(), &format, data, &badFormat));
        EXPECT_EQ(badFormat, c.badFormat);
        EXPECT_FALSE(device.IsOpen());
    }
    EXPECT_EQ(device.GetRecordedTime(nullptr, nullptr, nullptr), 0.0) << "no device, no time";
}

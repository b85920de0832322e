// Playing on the null device: order and thread of the messages for every
// callback kind, the virtual clock, pause, reset, loops and the header rules.
#include "CallbackRecorder.h"
#include "NullDeviceFixture.h"
#include "TestBuffers.h"
#include "win32/files.h"
#include "win32/mmehooks.h"
#include "win32/sync.h"

#include <chrono>
#include <thread>

namespace {

// 8 kHz mono 8-bit: one byte per frame, 8 bytes per millisecond.
const WAVEFORMATEX kFormat = PcmFormat(8000, 1, 8);
constexpr DWORD kTenMs = 80;

DWORD PositionBytes(HWAVEOUT device)
{
    MMTIME time{};
    time.wType = TIME_BYTES;
    EXPECT_EQ(waveOutGetPosition(device, &time, sizeof(time)), MMSYSERR_NOERROR);
    EXPECT_EQ(time.wType, TIME_BYTES);
    return time.u.cb;
}

class WaveOutPlay : public NullDeviceTest {
protected:
    void Open(DWORD flags = CALLBACK_FUNCTION)
    {
        ASSERT_EQ(waveOutOpen(&device_, NullOutputId(), &kFormat,
                              reinterpret_cast<DWORD_PTR>(&CallbackRecorder::OutputProc), recorder_.Instance(),
                              flags),
                  MMSYSERR_NOERROR);
    }
    void Prepare(TestBuffers& buffers)
    {
        for (std::size_t i = 0; i < buffers.Size(); ++i)
            ASSERT_EQ(waveOutPrepareHeader(device_, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    void WriteAll(TestBuffers& buffers)
    {
        for (std::size_t i = 0; i < buffers.Size(); ++i)
            ASSERT_EQ(waveOutWrite(device_, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    void CloseAfterReset(TestBuffers& buffers)
    {
        ASSERT_EQ(waveOutReset(device_), MMSYSERR_NOERROR);
        for (std::size_t i = 0; i < buffers.Size(); ++i)
            EXPECT_EQ(waveOutUnprepareHeader(device_, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutClose(device_), MMSYSERR_NOERROR);
    }

    CallbackRecorder recorder_;
    HWAVEOUT device_ = nullptr;
};

TEST_F(WaveOutPlay, FunctionCallbackGetsOpenDoneInOrderAndCloseOnItsOwnThread)
{
    Open();
    TestBuffers buffers(3, kTenMs);
    Prepare(buffers);
    WriteAll(buffers);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 0u);
    ASSERT_TRUE(NullDevice_AdvanceClock(30));
    ASSERT_EQ(recorder_.Count(MM_WOM_DONE), 3u);
    EXPECT_EQ(recorder_.Params(MM_WOM_DONE),
              (std::vector<DWORD_PTR>{buffers.Param(0), buffers.Param(1), buffers.Param(2)}));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(buffers[i].dwFlags, WHDR_PREPARED | WHDR_DONE);
    }
    CloseAfterReset(buffers);

    const auto messages = recorder_.Messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages.front().message, static_cast<UINT>(MM_WOM_OPEN));
    EXPECT_EQ(messages.back().message, static_cast<UINT>(MM_WOM_CLOSE));
    for (const DeviceMessage& m : messages) {
        EXPECT_NE(m.thread, std::this_thread::get_id());
        EXPECT_EQ(m.thread, messages.front().thread);
    }
}

TEST_F(WaveOutPlay, TheClockConsumesBuffersByTheirLength)
{
    Open();
    TestBuffers buffers(3, kTenMs);
    Prepare(buffers);
    WriteAll(buffers);
    NullDevice_AdvanceClock(5);
    EXPECT_EQ(PositionBytes(device_), 40u);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 0u);
    NullDevice_AdvanceClock(10);
    EXPECT_EQ(PositionBytes(device_), 120u);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 1u);
    EXPECT_EQ(buffers[1].dwFlags, WHDR_PREPARED | WHDR_INQUEUE);
    // Past the end the clock stops with the data: nothing is saved up.
    NullDevice_AdvanceClock(100);
    EXPECT_EQ(PositionBytes(device_), 240u);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 3u);
    ASSERT_EQ(waveOutWrite(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(PositionBytes(device_), 240u);
    NullDevice_AdvanceClock(10);
    EXPECT_EQ(PositionBytes(device_), 320u);
    CloseAfterReset(buffers);
}

TEST_F(WaveOutPlay, PositionInEachTimeKind)
{
    const WAVEFORMATEX stereo = PcmFormat(48000, 2, 16);
    ASSERT_EQ(waveOutOpen(&device_, NullOutputId(), &stereo, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    TestBuffers buffers(1, 48000 * 4);
    Prepare(buffers);
    WriteAll(buffers);
    NullDevice_AdvanceClock(250);
    struct Case {
        UINT asked;
        UINT given;
        DWORD value;
    } cases[] = {{TIME_MS, TIME_MS, 250}, {TIME_SAMPLES, TIME_SAMPLES, 12000},
                 {TIME_BYTES, TIME_BYTES, 48000}, {TIME_SMPTE, TIME_BYTES, 48000}, {TIME_TICKS, TIME_BYTES, 48000}};
    for (const Case& c : cases) {
        MMTIME time{};
        time.wType = c.asked;
        ASSERT_EQ(waveOutGetPosition(device_, &time, sizeof(time)), MMSYSERR_NOERROR);
        EXPECT_EQ(time.wType, c.given);
        EXPECT_EQ(time.u.ms, c.value) << "asked " << c.asked;
    }
    MMTIME time{};
    EXPECT_EQ(waveOutGetPosition(device_, &time, sizeof(time) - 1), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutGetPosition(device_, nullptr, sizeof(time)), MMSYSERR_INVALPARAM);
    CloseAfterReset(buffers);
}

TEST_F(WaveOutPlay, PauseHoldsTheClockAndRestartGoesOn)
{
    Open();
    TestBuffers buffers(2, kTenMs);
    Prepare(buffers);
    ASSERT_EQ(waveOutPause(device_), MMSYSERR_NOERROR);
    WriteAll(buffers);
    NullDevice_AdvanceClock(50);
    EXPECT_EQ(PositionBytes(device_), 0u);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 0u);
    ASSERT_EQ(waveOutRestart(device_), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(15);
    EXPECT_EQ(PositionBytes(device_), 120u);
    ASSERT_EQ(waveOutPause(device_), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutPause(device_), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(50);
    EXPECT_EQ(PositionBytes(device_), 120u);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 1u);
    CloseAfterReset(buffers);
}

TEST_F(WaveOutPlay, ResetReturnsEveryBufferBeforeItReturnsAndEndsThePause)
{
    Open();
    TestBuffers buffers(3, kTenMs);
    Prepare(buffers);
    WriteAll(buffers);
    NullDevice_AdvanceClock(15);
    ASSERT_EQ(waveOutPause(device_), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutReset(device_), MMSYSERR_NOERROR);
    // Delivered already, in order, without waiting.
    EXPECT_EQ(recorder_.Params(MM_WOM_DONE),
              (std::vector<DWORD_PTR>{buffers.Param(0), buffers.Param(1), buffers.Param(2)}));
    EXPECT_EQ(PositionBytes(device_), 0u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(buffers[i].dwFlags, WHDR_PREPARED | WHDR_DONE);
    // Not paused any more: a new buffer plays.
    ASSERT_EQ(waveOutWrite(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(10);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 4u);
    CloseAfterReset(buffers);
}

TEST_F(WaveOutPlay, HeaderRules)
{
    Open();
    TestBuffers buffers(2, kTenMs);
    EXPECT_EQ(waveOutWrite(device_, buffers.Header(0), sizeof(WAVEHDR)), WAVERR_UNPREPARED);
    EXPECT_EQ(waveOutPrepareHeader(device_, buffers.Header(0), sizeof(WAVEHDR) - 1), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutPrepareHeader(device_, nullptr, sizeof(WAVEHDR)), MMSYSERR_INVALPARAM);
    buffers[1].lpData = nullptr;
    EXPECT_EQ(waveOutPrepareHeader(device_, buffers.Header(1), sizeof(WAVEHDR)), MMSYSERR_INVALPARAM);
    ASSERT_EQ(waveOutPrepareHeader(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    // Preparing twice and unpreparing what is not prepared both succeed.
    EXPECT_EQ(waveOutPrepareHeader(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    buffers[1].lpData = buffers.Data(1).data();
    EXPECT_EQ(waveOutUnprepareHeader(device_, buffers.Header(1), sizeof(WAVEHDR)), MMSYSERR_NOERROR);

    ASSERT_EQ(waveOutWrite(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(buffers[0].dwFlags, WHDR_PREPARED | WHDR_INQUEUE);
    EXPECT_EQ(waveOutWrite(device_, buffers.Header(0), sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
    EXPECT_EQ(waveOutUnprepareHeader(device_, buffers.Header(0), sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
    EXPECT_EQ(waveOutClose(device_), WAVERR_STILLPLAYING);
    NullDevice_AdvanceClock(10);
    EXPECT_EQ(waveOutUnprepareHeader(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(buffers[0].dwFlags, WHDR_DONE);
    EXPECT_EQ(waveOutClose(device_), MMSYSERR_NOERROR);
}

TEST_F(WaveOutPlay, EmptyAndPartialFrameBuffersComeBack)
{
    const WAVEFORMATEX stereo = PcmFormat(8000, 2, 16);
    ASSERT_EQ(waveOutOpen(&device_, NullOutputId(), &stereo, reinterpret_cast<DWORD_PTR>(&CallbackRecorder::OutputProc),
                          recorder_.Instance(), CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    TestBuffers buffers(2, 0);
    Prepare(buffers);
    std::vector<char> odd(6);
    buffers[1].lpData = odd.data();
    buffers[1].dwBufferLength = 6;  // one whole frame and a half
    WriteAll(buffers);
    EXPECT_TRUE(recorder_.WaitFor(MM_WOM_DONE, 1));
    NullDevice_AdvanceClock(1);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 2u);
    EXPECT_EQ(PositionBytes(device_), 4u);
    CloseAfterReset(buffers);
}

TEST_F(WaveOutPlay, LoopsPlayTheirPassesAndBreakLoopEndsThem)
{
    Open();
    TestBuffers buffers(3, kTenMs);
    Prepare(buffers);
    buffers[0].dwFlags |= WHDR_BEGINLOOP;
    buffers[0].dwLoops = 3;
    buffers[1].dwFlags |= WHDR_ENDLOOP;
    WriteAll(buffers);
    NullDevice_AdvanceClock(50);
    // Two and a half passes of 20 ms: nothing is returned inside the loop.
    EXPECT_EQ(PositionBytes(device_), 400u);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 0u);
    NullDevice_AdvanceClock(10);
    EXPECT_EQ(recorder_.Params(MM_WOM_DONE), (std::vector<DWORD_PTR>{buffers.Param(0), buffers.Param(1)}));
    EXPECT_EQ(PositionBytes(device_), 480u);
    NullDevice_AdvanceClock(10);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 3u);
    EXPECT_EQ(PositionBytes(device_), 560u);

    // An endless loop of one buffer ends after the pass in which it is broken.
    buffers[2].dwFlags |= WHDR_BEGINLOOP | WHDR_ENDLOOP;
    buffers[2].dwLoops = 0xFFFFFFFF;
    ASSERT_EQ(waveOutWrite(device_, buffers.Header(2), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(35);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 3u);
    ASSERT_EQ(waveOutBreakLoop(device_), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(5);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 4u);
    EXPECT_EQ(PositionBytes(device_), 560u + 320u);
    CloseAfterReset(buffers);
}

TEST_F(WaveOutPlay, EventCallbackIsSetForEveryMessage)
{
    const HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    ASSERT_EQ(waveOutOpen(&device_, NullOutputId(), &kFormat, reinterpret_cast<DWORD_PTR>(event), 0, CALLBACK_EVENT),
              MMSYSERR_NOERROR);
    EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0);  // open
    TestBuffers buffers(1, kTenMs);
    Prepare(buffers);
    WriteAll(buffers);
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    NullDevice_AdvanceClock(10);
    EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0);
    EXPECT_NE(buffers[0].dwFlags & WHDR_DONE, 0u);
    CloseAfterReset(buffers);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);  // close
    CloseHandle(event);
}

CallbackRecorder* hookRecorder = nullptr;
HWND hookWindow = nullptr;
DWORD hookThread = 0;

void WindowHook(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    EXPECT_EQ(window, hookWindow);
    (void)wParam;
    hookRecorder->Add(message, static_cast<DWORD_PTR>(lParam));
}

void ThreadHook(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam)
{
    EXPECT_EQ(thread, hookThread);
    (void)wParam;
    hookRecorder->Add(message, static_cast<DWORD_PTR>(lParam));
}

TEST_F(WaveOutPlay, WindowAndThreadCallbacksGoThroughTheHooks)
{
    hookRecorder = &recorder_;
    hookWindow = reinterpret_cast<HWND>(0x4242);
    hookThread = 77;
    struct Kind {
        DWORD flags;
        DWORD_PTR target;
    } kinds[] = {{CALLBACK_WINDOW, reinterpret_cast<DWORD_PTR>(hookWindow)}, {CALLBACK_THREAD, hookThread}};
    for (const Kind& kind : kinds) {
        // No hook yet: the device still opens and plays.
        HWAVEOUT quiet = nullptr;
        ASSERT_EQ(waveOutOpen(&quiet, NullOutputId(), &kFormat, kind.target, 0, kind.flags), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutClose(quiet), MMSYSERR_NOERROR);
    }
    EXPECT_EQ(recorder_.Messages().size(), 0u);

    ASSERT_EQ(mmeSetWindowHook(&WindowHook), nullptr);
    ASSERT_EQ(mmeSetThreadHook(&ThreadHook), nullptr);
    for (const Kind& kind : kinds) {
        ASSERT_EQ(waveOutOpen(&device_, NullOutputId(), &kFormat, kind.target, 0, kind.flags), MMSYSERR_NOERROR);
        TestBuffers buffers(2, kTenMs);
        Prepare(buffers);
        WriteAll(buffers);
        NullDevice_AdvanceClock(20);
        ASSERT_TRUE(recorder_.WaitFor(MM_WOM_DONE, 2));
        EXPECT_EQ(recorder_.Params(MM_WOM_DONE), (std::vector<DWORD_PTR>{buffers.Param(0), buffers.Param(1)}));
        CloseAfterReset(buffers);
        EXPECT_EQ(recorder_.Count(MM_WOM_CLOSE), 1u);
        recorder_.Clear();
    }
    EXPECT_EQ(mmeSetWindowHook(nullptr), &WindowHook);
    EXPECT_EQ(mmeSetThreadHook(nullptr), &ThreadHook);
    EXPECT_FALSE(mmePostWindowMessage(hookWindow, 0x743, 0, 0));
}

TEST_F(WaveOutPlay, InstantClockReturnsBuffersWithoutAStep)
{
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    Open();
    TestBuffers buffers(4, 8000);
    Prepare(buffers);
    WriteAll(buffers);
    ASSERT_TRUE(recorder_.WaitFor(MM_WOM_DONE, 4));
    EXPECT_EQ(PositionBytes(device_), 32000u);
    EXPECT_FALSE(NullDevice_AdvanceClock(10));
    CloseAfterReset(buffers);
}

TEST_F(WaveOutPlay, RealTimeClockPlaysAtTheFormatsRate)
{
    NullDevice_SetClock(NULLCLOCK_REALTIME);
    Open();
    TestBuffers buffers(2, 4 * kTenMs);  // 40 ms each
    Prepare(buffers);
    const auto start = std::chrono::steady_clock::now();
    WriteAll(buffers);
    ASSERT_TRUE(recorder_.WaitFor(MM_WOM_DONE, 2));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(75));
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    CloseAfterReset(buffers);
}

TEST_F(WaveOutPlay, SlowBuffersWaitTheirDelay)
{
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    NullDevice_SetBufferDelay(150);
    Open();
    TestBuffers buffers(2, kTenMs);
    Prepare(buffers);
    const auto start = std::chrono::steady_clock::now();
    WriteAll(buffers);
    EXPECT_EQ(recorder_.Count(MM_WOM_DONE), 0u);
    ASSERT_TRUE(recorder_.WaitFor(MM_WOM_DONE, 2));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(295));
    CloseAfterReset(buffers);
}

TEST_F(WaveOutPlay, LostDriverRefusesNewBuffers)
{
    Open();
    TestBuffers buffers(2, kTenMs);
    Prepare(buffers);
    ASSERT_EQ(waveOutWrite(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    NullDevice_SetNoDriver(NULLNODRIVER_LOST, NULLDIR_OUTPUT);
    EXPECT_EQ(waveOutWrite(device_, buffers.Header(1), sizeof(WAVEHDR)), MMSYSERR_NODRIVER);
    EXPECT_EQ(buffers[1].dwFlags, WHDR_PREPARED);
    NullDevice_SetNoDriver(NULLNODRIVER_NONE, NULLDIR_BOTH);
    EXPECT_EQ(waveOutWrite(device_, buffers.Header(1), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    CloseAfterReset(buffers);
}

TEST_F(WaveOutPlay, VolumeIsKeptPerDevice)
{
    Open();
    DWORD volume = 0;
    ASSERT_EQ(waveOutGetVolume(device_, &volume), MMSYSERR_NOERROR);
    EXPECT_EQ(volume, 0xFFFFFFFFu);
    ASSERT_EQ(waveOutSetVolume(device_, 0x80004000u), MMSYSERR_NOERROR);
    // The device id names the same device as the handle.
    ASSERT_EQ(waveOutGetVolume(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(NullOutputId())), &volume),
              MMSYSERR_NOERROR);
    EXPECT_EQ(volume, 0x80004000u);
    EXPECT_EQ(waveOutGetVolume(device_, nullptr), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutSetVolume(reinterpret_cast<HWAVEOUT>(0x9999), 0), MMSYSERR_INVALHANDLE);
    ASSERT_EQ(waveOutClose(device_), MMSYSERR_NOERROR);
    NullDevice_Reset();
    ASSERT_EQ(waveOutGetVolume(reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(NullOutputId())), &volume),
              MMSYSERR_NOERROR);
    EXPECT_EQ(volume, 0xFFFFFFFFu);
}

// The callback writes the next buffer and tries to close: what a careless
// client does on the callback thread must neither deadlock nor tear down.
struct Chain {
    HWAVEOUT device = nullptr;
    TestBuffers* buffers = nullptr;
    MMRESULT closeFromCallback = MMSYSERR_NOERROR;
    CallbackRecorder recorder;
};

void CALLBACK ChainProc(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR)
{
    auto* chain = reinterpret_cast<Chain*>(instance);
    if (message == MM_WOM_DONE && param1 == chain->buffers->Param(0)) {
        chain->closeFromCallback = waveOutClose(device);
        waveOutWrite(device, chain->buffers->Header(1), sizeof(WAVEHDR));
        waveOutReset(device);
    }
    chain->recorder.Add(message, param1);
}

TEST_F(WaveOutPlay, CallsFromTheCallbackThread)
{
    Chain chain;
    TestBuffers buffers(2, kTenMs);
    chain.buffers = &buffers;
    ASSERT_EQ(waveOutOpen(&chain.device, NullOutputId(), &kFormat, reinterpret_cast<DWORD_PTR>(&ChainProc),
                          reinterpret_cast<DWORD_PTR>(&chain), CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    device_ = chain.device;
    Prepare(buffers);
    ASSERT_EQ(waveOutWrite(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(10);
    ASSERT_TRUE(chain.recorder.WaitFor(MM_WOM_DONE, 2));
    EXPECT_EQ(chain.closeFromCallback, static_cast<MMRESULT>(MMSYSERR_HANDLEBUSY));
    CloseAfterReset(buffers);
}

} // namespace

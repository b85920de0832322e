// WaveInRecord on the null device: buffers fill in order while started, with
// the scripted signal; stop and reset return what the device holds.
#include "CallbackRecorder.h"
#include "NullDeviceFixture.h"
#include "TestBuffers.h"

#include <cmath>
#include <cstdint>

namespace {

// 8 kHz mono 16-bit: 16 bytes per millisecond.
const WAVEFORMATEX kFormat = PcmFormat(8000, 1, 16);
constexpr DWORD kTenMs = 160;

class WaveInRecord : public NullDeviceTest {
protected:
    void Open(const WAVEFORMATEX& format = kFormat)
    {
        ASSERT_EQ(waveInOpen(&device_, NullInputId(), &format,
                             reinterpret_cast<DWORD_PTR>(&CallbackRecorder::InputProc), recorder_.Instance(),
                             CALLBACK_FUNCTION),
                  MMSYSERR_NOERROR);
    }
    void AddAll(TestBuffers& buffers)
    {
        for (std::size_t i = 0; i < buffers.Size(); ++i) {
            ASSERT_EQ(waveInPrepareHeader(device_, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
            ASSERT_EQ(waveInAddBuffer(device_, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        }
    }
    void CloseAfterReset(TestBuffers& buffers)
    {
        ASSERT_EQ(waveInReset(device_), MMSYSERR_NOERROR);
        for (std::size_t i = 0; i < buffers.Size(); ++i)
            EXPECT_EQ(waveInUnprepareHeader(device_, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInClose(device_), MMSYSERR_NOERROR);
    }
    DWORD PositionSamples()
    {
        MMTIME time{};
        time.wType = TIME_SAMPLES;
        EXPECT_EQ(waveInGetPosition(device_, &time, sizeof(time)), MMSYSERR_NOERROR);
        return time.u.sample;
    }

    CallbackRecorder recorder_;
    HWAVEIN device_ = nullptr;
};

TEST_F(WaveInRecord, BuffersFillOnlyWhileStartedAndComeBackInOrder)
{
    Open();
    TestBuffers buffers(3, kTenMs);
    for (std::size_t i = 0; i < 3; ++i)
        std::fill(buffers.Data(i).begin(), buffers.Data(i).end(), char{0x11});
    AddAll(buffers);
    NullDevice_AdvanceClock(30);
    EXPECT_EQ(recorder_.Count(MM_WIM_DATA), 0u);
    EXPECT_EQ(PositionSamples(), 0u);

    ASSERT_EQ(waveInStart(device_), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(25);
    EXPECT_EQ(recorder_.Params(MM_WIM_DATA), (std::vector<DWORD_PTR>{buffers.Param(0), buffers.Param(1)}));
    EXPECT_EQ(PositionSamples(), 200u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(buffers[i].dwBytesRecorded, kTenMs);
        EXPECT_EQ(buffers[i].dwFlags, WHDR_PREPARED | WHDR_DONE);
        // Silence by default.
        for (char byte : buffers.Data(i))
            ASSERT_EQ(byte, 0);
    }
    EXPECT_EQ(buffers[2].dwFlags, WHDR_PREPARED | WHDR_INQUEUE);
    EXPECT_EQ(waveInClose(device_), WAVERR_STILLPLAYING);
    CloseAfterReset(buffers);
    EXPECT_EQ(buffers[2].dwBytesRecorded, 80u);
    const auto messages = recorder_.Messages();
    EXPECT_EQ(messages.front().message, static_cast<UINT>(MM_WIM_OPEN));
    EXPECT_EQ(messages.back().message, static_cast<UINT>(MM_WIM_CLOSE));
}

TEST_F(WaveInRecord, StopReturnsThePartlyFilledBufferAndKeepsEmptyOnes)
{
    Open();
    TestBuffers buffers(3, kTenMs);
    AddAll(buffers);
    ASSERT_EQ(waveInStart(device_), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(14);
    ASSERT_EQ(waveInStop(device_), MMSYSERR_NOERROR);
    EXPECT_EQ(recorder_.Params(MM_WIM_DATA), (std::vector<DWORD_PTR>{buffers.Param(0), buffers.Param(1)}));
    EXPECT_EQ(buffers[1].dwBytesRecorded, 64u);
    EXPECT_EQ(buffers[2].dwFlags, WHDR_PREPARED | WHDR_INQUEUE);
    // Stopped: nothing more, and the position stays.
    NullDevice_AdvanceClock(50);
    EXPECT_EQ(recorder_.Count(MM_WIM_DATA), 2u);
    EXPECT_EQ(PositionSamples(), 112u);
    // Stopping again returns nothing: the next buffer is empty.
    ASSERT_EQ(waveInStop(device_), MMSYSERR_NOERROR);
    EXPECT_EQ(recorder_.Count(MM_WIM_DATA), 2u);
    // Started again, the position goes on.
    ASSERT_EQ(waveInStart(device_), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(10);
    EXPECT_EQ(recorder_.Count(MM_WIM_DATA), 3u);
    EXPECT_EQ(PositionSamples(), 192u);
    ASSERT_EQ(waveInReset(device_), MMSYSERR_NOERROR);
    EXPECT_EQ(PositionSamples(), 0u);
    CloseAfterReset(buffers);
}

TEST_F(WaveInRecord, AddBufferRules)
{
    Open();
    TestBuffers buffers(1, kTenMs);
    EXPECT_EQ(waveInAddBuffer(device_, buffers.Header(0), sizeof(WAVEHDR)), WAVERR_UNPREPARED);
    ASSERT_EQ(waveInPrepareHeader(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    buffers[0].dwBytesRecorded = 99;
    ASSERT_EQ(waveInAddBuffer(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(buffers[0].dwBytesRecorded, 0u);
    EXPECT_EQ(waveInAddBuffer(device_, buffers.Header(0), sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
    EXPECT_EQ(waveInUnprepareHeader(device_, buffers.Header(0), sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
    EXPECT_EQ(waveInAddBuffer(device_, nullptr, sizeof(WAVEHDR)), MMSYSERR_INVALPARAM);
    CloseAfterReset(buffers);
}

TEST_F(WaveInRecord, ToneIsADeterministicSineAcrossBuffers)
{
    NullDevice_SetInputSignal(NULLSIGNAL_TONE, 1000);
    Open();
    TestBuffers buffers(2, 8 * 2);  // one cycle of 8 samples each
    AddAll(buffers);
    ASSERT_EQ(waveInStart(device_), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(2);
    ASSERT_EQ(recorder_.Count(MM_WIM_DATA), 2u);
    for (std::size_t b = 0; b < 2; ++b) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(buffers.Data(b).data());
        for (int n = 0; n < 8; ++n) {
            const auto expected = static_cast<std::int16_t>(std::llround(0.5 * std::sin(n * M_PI / 4) * 32767));
            EXPECT_EQ(samples[n], expected) << "buffer " << b << " sample " << n;
        }
    }
    CloseAfterReset(buffers);
}

TEST_F(WaveInRecord, SignalInEveryFormat)
{
    NullDevice_SetInputSignal(NULLSIGNAL_TONE, 1000);  // the second frame is 0.5 x sin(pi / 4)
    auto plain = [](WAVEFORMATEX f) {
        WAVEFORMATEXTENSIBLE e{};
        e.Format = f;
        return e;
    };
    WAVEFORMATEX float32 = PcmFormat(8000, 2, 32);
    float32.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    WAVEFORMATEXTENSIBLE valid20 = plain(PcmFormat(8000, 1, 24));
    valid20.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    valid20.Format.cbSize = 22;
    valid20.Samples.wValidBitsPerSample = 20;
    valid20.SubFormat = KSDATAFORMAT_SUBTYPE_PCM;
    struct Case {
        const char* name;
        WAVEFORMATEXTENSIBLE format;
        std::vector<unsigned char> secondFrame;
    } cases[] = {
        {"8-bit", plain(PcmFormat(8000, 1, 8)), {173}},
        {"24-bit", plain(PcmFormat(8000, 1, 24)), {0x3C, 0x41, 0x2D}},
        {"20 of 24 sits at the top", valid20, {0x30, 0x41, 0x2D}},
        {"float stereo", plain(float32), {0xF3, 0x04, 0xB5, 0x3E, 0xF3, 0x04, 0xB5, 0x3E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WAVEFORMATEX& format = c.format.Format;
        recorder_.Clear();
        Open(format);
        TestBuffers buffers(1, 4 * format.nBlockAlign);
        AddAll(buffers);
        ASSERT_EQ(waveInStart(device_), MMSYSERR_NOERROR);
        NullDevice_AdvanceClock(1);
        ASSERT_EQ(recorder_.Count(MM_WIM_DATA), 1u);
        const auto& data = buffers.Data(0);
        for (std::size_t i = 0; i < c.secondFrame.size(); ++i)
            EXPECT_EQ(static_cast<unsigned char>(data[format.nBlockAlign + i]), c.secondFrame[i]) << "byte " << i;
        CloseAfterReset(buffers);
    }
}

TEST_F(WaveInRecord, EightBitSilenceIsTheMidpoint)
{
    Open(PcmFormat(8000, 1, 8));
    TestBuffers buffers(1, 8);
    AddAll(buffers);
    ASSERT_EQ(waveInStart(device_), MMSYSERR_NOERROR);
    NullDevice_AdvanceClock(1);
    ASSERT_EQ(recorder_.Count(MM_WIM_DATA), 1u);
    for (char byte : buffers.Data(0))
        EXPECT_EQ(static_cast<unsigned char>(byte), 0x80u);
    CloseAfterReset(buffers);
}

TEST_F(WaveInRecord, SlowAndLostDevices)
{
    NullDevice_SetClock(NULLCLOCK_INSTANT);
    NullDevice_SetBufferDelay(250);
    Open();
    TestBuffers buffers(2, kTenMs);
    AddAll(buffers);
    ASSERT_EQ(waveInStart(device_), MMSYSERR_NOERROR);
    // The delay holds the first buffer back although the clock is instant.
    EXPECT_EQ(recorder_.Count(MM_WIM_DATA), 0u);
    ASSERT_TRUE(recorder_.WaitFor(MM_WIM_DATA, 1));
    ASSERT_EQ(waveInReset(device_), MMSYSERR_NOERROR);
    EXPECT_EQ(recorder_.Count(MM_WIM_DATA), 2u);

    NullDevice_SetNoDriver(NULLNODRIVER_LOST, NULLDIR_INPUT);
    EXPECT_EQ(waveInAddBuffer(device_, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NODRIVER);
    NullDevice_Reset();
    CloseAfterReset(buffers);
}

} // namespace

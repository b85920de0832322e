// ALSA devices: the library's own null PCM runs the whole ALSA path on any
// machine; a real sound card is tried when there is one.
#include "CallbackRecorder.h"
#include "DeviceByName.h"
#include "NullDeviceFixture.h"
#include "TestBuffers.h"

#include <cstdlib>
#include <string>

namespace {

// ALSA's "null" PCM listed through QA_ALSA_PCMS, for the length of a test.
class AlsaNullPcm : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("QA_ALSA_PCMS", "null", 1);
        NullDevice_HideSystemDevices(FALSE);
        output_ = FindOutput("null (ALSA)");
        input_ = FindInput("null (ALSA)");
        if (output_ < 0 || input_ < 0)
            GTEST_SKIP() << "ALSA's null PCM does not open here";
    }
    void TearDown() override
    {
        unsetenv("QA_ALSA_PCMS");
        NullDevice_HideSystemDevices(TRUE);
    }
    int output_ = -1;
    int input_ = -1;
};

TEST_F(AlsaNullPcm, QueriesFormats)
{
    const WAVEFORMATEX format = PcmFormat(44100, 2, 16);
    EXPECT_EQ(waveOutOpen(nullptr, static_cast<UINT>(output_), &format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInOpen(nullptr, static_cast<UINT>(input_), &format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
    const WAVEFORMATEX twelve = PcmFormat(44100, 2, 12);
    EXPECT_EQ(waveOutOpen(nullptr, static_cast<UINT>(output_), &twelve, 0, 0, WAVE_FORMAT_QUERY), WAVERR_BADFORMAT);
    WAVEOUTCAPSA caps{};
    ASSERT_EQ(waveOutGetDevCapsA(static_cast<UINT>(output_), &caps, sizeof(caps)), MMSYSERR_NOERROR);
    EXPECT_EQ(caps.dwFormats & WAVE_FORMAT_4S16, WAVE_FORMAT_4S16);
}

TEST_F(AlsaNullPcm, PlaysBuffersInOrderAndResets)
{
    const WAVEFORMATEX format = PcmFormat(44100, 2, 16);
    CallbackRecorder recorder;
    HWAVEOUT device = nullptr;
    ASSERT_EQ(waveOutOpen(&device, static_cast<UINT>(output_), &format,
                          reinterpret_cast<DWORD_PTR>(&CallbackRecorder::OutputProc), recorder.Instance(),
                          CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutSetVolume(device, 0x40004000u), MMSYSERR_NOERROR);
    TestBuffers buffers(3, 4410 * 4);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(waveOutPrepareHeader(device, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutWrite(device, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    ASSERT_TRUE(recorder.WaitFor(MM_WOM_DONE, 3));
    EXPECT_EQ(recorder.Params(MM_WOM_DONE), (std::vector<DWORD_PTR>{buffers.Param(0), buffers.Param(1), buffers.Param(2)}));
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    ASSERT_EQ(waveOutGetPosition(device, &time, sizeof(time)), MMSYSERR_NOERROR);
    EXPECT_EQ(time.u.sample, 3u * 4410u);

    // Paused, a buffer stays queued until a reset returns it.
    ASSERT_EQ(waveOutPause(device), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(device, buffers.Header(0), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(device), WAVERR_STILLPLAYING);
    ASSERT_EQ(waveOutReset(device), MMSYSERR_NOERROR);
    EXPECT_EQ(recorder.Count(MM_WOM_DONE), 4u);
    ASSERT_EQ(waveOutGetPosition(device, &time, sizeof(time)), MMSYSERR_NOERROR);
    EXPECT_EQ(time.u.sample, 0u);
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_EQ(waveOutUnprepareHeader(device, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutSetVolume(device, 0xFFFFFFFFu), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    EXPECT_EQ(recorder.Messages().back().message, static_cast<UINT>(MM_WOM_CLOSE));
}

TEST_F(AlsaNullPcm, RecordsIntoBuffersInOrder)
{
    const WAVEFORMATEX format = PcmFormat(44100, 2, 16);
    CallbackRecorder recorder;
    HWAVEIN device = nullptr;
    ASSERT_EQ(waveInOpen(&device, static_cast<UINT>(input_), &format,
                         reinterpret_cast<DWORD_PTR>(&CallbackRecorder::InputProc), recorder.Instance(),
                         CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    TestBuffers buffers(3, 441 * 4);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(waveInPrepareHeader(device, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveInAddBuffer(device, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    ASSERT_EQ(waveInStart(device), MMSYSERR_NOERROR);
    ASSERT_TRUE(recorder.WaitFor(MM_WIM_DATA, 3));
    EXPECT_EQ(recorder.Params(MM_WIM_DATA), (std::vector<DWORD_PTR>{buffers.Param(0), buffers.Param(1), buffers.Param(2)}));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(buffers[i].dwBytesRecorded, 441u * 4u);
    ASSERT_EQ(waveInStop(device), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInReset(device), MMSYSERR_NOERROR);
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_EQ(waveInUnprepareHeader(device, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(waveInClose(device), MMSYSERR_NOERROR);
}

TEST(AlsaDevice, FirstOutputPlaysAShortBuffer)
{
    NullDevice_HideSystemDevices(FALSE);
    if (waveOutGetNumDevs() < 2) {
        NullDevice_HideSystemDevices(TRUE);
        GTEST_SKIP() << "no ALSA output device";
    }
    const WAVEFORMATEX format = PcmFormat(44100, 2, 16);
    const MMRESULT query = waveOutOpen(nullptr, 0, &format, 0, 0, WAVE_FORMAT_QUERY);
    if (query == MMSYSERR_ALLOCATED) {
        NullDevice_HideSystemDevices(TRUE);
        GTEST_SKIP() << "the device is busy";
    }
    ASSERT_EQ(query, MMSYSERR_NOERROR);
    CallbackRecorder recorder;
    HWAVEOUT device = nullptr;
    ASSERT_EQ(waveOutOpen(&device, 0, &format, reinterpret_cast<DWORD_PTR>(&CallbackRecorder::OutputProc),
                          recorder.Instance(), CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutSetVolume(device, 0), MMSYSERR_NOERROR);
    TestBuffers buffers(2, 4410 * 4);  // 0.1 s of silence each
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(waveOutPrepareHeader(device, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
        ASSERT_EQ(waveOutWrite(device, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    }
    EXPECT_TRUE(recorder.WaitFor(MM_WOM_DONE, 2));
    MMTIME time{};
    time.wType = TIME_SAMPLES;
    ASSERT_EQ(waveOutGetPosition(device, &time, sizeof(time)), MMSYSERR_NOERROR);
    EXPECT_EQ(time.u.sample, 8820u);
    ASSERT_EQ(waveOutReset(device), MMSYSERR_NOERROR);
    for (std::size_t i = 0; i < 2; ++i)
        ASSERT_EQ(waveOutUnprepareHeader(device, buffers.Header(i), sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutSetVolume(device, 0xFFFFFFFF), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    NullDevice_HideSystemDevices(TRUE);
}

} // namespace

// The device list and the caps.
#include "NullDeviceFixture.h"

#include <string>

TEST(WaveDeviceList, NullDeviceIsLastInBothDirections)
{
    NullDevice_HideSystemDevices(FALSE);
    const UINT outputs = waveOutGetNumDevs();
    const UINT inputs = waveInGetNumDevs();
    ASSERT_GE(outputs, 1u);
    ASSERT_GE(inputs, 1u);
    WAVEOUTCAPSA out{};
    ASSERT_EQ(waveOutGetDevCapsA(outputs - 1, &out, sizeof(out)), MMSYSERR_NOERROR);
    EXPECT_STREQ(out.szPname, NULLDEVICE_NAME);
    WAVEINCAPSA in{};
    ASSERT_EQ(waveInGetDevCapsA(inputs - 1, &in, sizeof(in)), MMSYSERR_NOERROR);
    EXPECT_STREQ(in.szPname, NULLDEVICE_NAME);
    // Every other device is a system one, never named like the null device.
    for (UINT id = 0; id + 1 < outputs; ++id) {
        WAVEOUTCAPSA caps{};
        ASSERT_EQ(waveOutGetDevCapsA(id, &caps, sizeof(caps)), MMSYSERR_NOERROR);
        EXPECT_STRNE(caps.szPname, NULLDEVICE_NAME);
        EXPECT_LT(std::strlen(caps.szPname), static_cast<std::size_t>(MAXPNAMELEN));
    }

    NullDevice_HideSystemDevices(TRUE);
    EXPECT_EQ(waveOutGetNumDevs(), 1u);
    EXPECT_EQ(waveInGetNumDevs(), 1u);
}

class WaveDeviceCaps : public NullDeviceTest {};

TEST_F(WaveDeviceCaps, NullDeviceDescribesItself)
{
    WAVEOUTCAPSA out{};
    ASSERT_EQ(waveOutGetDevCapsA(NullOutputId(), &out, sizeof(out)), MMSYSERR_NOERROR);
    EXPECT_EQ(out.wChannels, 2);
    EXPECT_EQ(out.dwFormats & WAVE_FORMAT_4S16, WAVE_FORMAT_4S16);
    EXPECT_EQ(out.dwFormats & WAVE_FORMAT_96S16, WAVE_FORMAT_96S16);
    EXPECT_NE(out.dwSupport & WAVECAPS_VOLUME, 0u);

    WAVEINCAPSA in{};
    ASSERT_EQ(waveInGetDevCapsA(NullInputId(), &in, sizeof(in)), MMSYSERR_NOERROR);
    EXPECT_EQ(in.wChannels, 2);
    EXPECT_EQ(in.dwFormats & WAVE_FORMAT_48M08, WAVE_FORMAT_48M08);
}

TEST_F(WaveDeviceCaps, MapperAndOpenHandleNameTheirDevice)
{
    WAVEOUTCAPSA mapped{};
    ASSERT_EQ(waveOutGetDevCapsA(WAVE_MAPPER, &mapped, sizeof(mapped)), MMSYSERR_NOERROR);
    EXPECT_STREQ(mapped.szPname, NULLDEVICE_NAME);
    ASSERT_EQ(waveOutGetDevCapsA(static_cast<UINT_PTR>(-1), &mapped, sizeof(mapped)), MMSYSERR_NOERROR);

    const WAVEFORMATEX format = PcmFormat(44100, 2, 16);
    HWAVEIN device = nullptr;
    ASSERT_EQ(waveInOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    WAVEINCAPSA byHandle{};
    EXPECT_EQ(waveInGetDevCapsA(reinterpret_cast<UINT_PTR>(device), &byHandle, sizeof(byHandle)), MMSYSERR_NOERROR);
    EXPECT_STREQ(byHandle.szPname, NULLDEVICE_NAME);
    // An input handle is no output device.
    WAVEOUTCAPSA wrongSide{};
    EXPECT_EQ(waveOutGetDevCapsA(reinterpret_cast<UINT_PTR>(device), &wrongSide, sizeof(wrongSide)),
              MMSYSERR_BADDEVICEID);
    EXPECT_EQ(waveInClose(device), MMSYSERR_NOERROR);
}

TEST_F(WaveDeviceCaps, BadRequests)
{
    WAVEOUTCAPSA out{};
    EXPECT_EQ(waveOutGetDevCapsA(waveOutGetNumDevs(), &out, sizeof(out)), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(waveOutGetDevCapsA(0, nullptr, sizeof(out)), MMSYSERR_INVALPARAM);
    WAVEINCAPSA in{};
    EXPECT_EQ(waveInGetDevCapsA(waveInGetNumDevs(), &in, sizeof(in)), MMSYSERR_BADDEVICEID);

    // A short record gets only what fits.
    std::memset(&out, 0x5A, sizeof(out));
    ASSERT_EQ(waveOutGetDevCapsA(0, &out, 4), MMSYSERR_NOERROR);
    EXPECT_EQ(out.wMid, MM_UNMAPPED);
    EXPECT_EQ(static_cast<unsigned char>(out.szPname[0]), 0x5Au);
}

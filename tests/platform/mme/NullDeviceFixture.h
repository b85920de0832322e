// Tests run on the null device alone, with a clock they control.
#pragma once

#include "win32/mmeapi.h"
#include "win32/nulldevice.h"

#include <gtest/gtest.h>

#include <cstring>

inline WAVEFORMATEX PcmFormat(DWORD rate, WORD channels, WORD bits)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = bits;
    format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    return format;
}

// The null device's id in the current list.
inline UINT NullOutputId()
{
    return waveOutGetNumDevs() - 1;
}

inline UINT NullInputId()
{
    return waveInGetNumDevs() - 1;
}

class NullDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NullDevice_HideSystemDevices(TRUE);
        NullDevice_Reset();
        NullDevice_SetClock(NULLCLOCK_STEPPED);
    }
    void TearDown() override
    {
        EXPECT_EQ(NullDevice_GetOpenCount(), 0u) << "a test left a device open";
        NullDevice_Reset();
    }
};

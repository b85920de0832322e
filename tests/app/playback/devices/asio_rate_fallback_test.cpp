// A stream at a rate the driver refuses opens at the first rate it accepts:
// down the rate table from the one asked, then up from it.
#include "asio/asiodriver.h"
#include "asio/testdriver.h"
#include "playbackdevices/AsioDeviceEngine.h"

#include <gtest/gtest.h>

namespace {

int NoBlock(float*, void*)
{
    return 0;
}

WAVEFORMATEX FloatPairs(DWORD rate)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    format.nChannels = 2;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = 32;
    format.nBlockAlign = 8;
    format.nAvgBytesPerSec = rate * 8;
    return format;
}

TEST(AsioRateFallbackTest, ARefusedRateTriesTheLowerTableRatesThenTheHigherOnes)
{
    struct Case {
        std::vector<double> accepted;
        DWORD asked;
        DWORD opened;
    };
    const Case cases[] = {
        {{48000, 96000}, 96000, 96000},   // accepted as asked
        {{8000, 96000}, 44100, 8000},     // downwards first, as far as it takes
        {{96000, 192000}, 44100, 96000},  // nothing below: upwards, the nearest first
        {{88200, 192000}, 96000, 88200},  // the lower neighbour before the higher
        {{176400, 192000}, 22050, 176400}, // a start below 44100 begins at 48000, then up
        {{48000}, 22050, 48000},           // that start entry is tried too: it was not refused
        {{32000, 48000}, 12345, 32000},   // not in the table: from 44100 down
        {{768000}, 12345, 768000},        // up to the table's end
        {{44100}, 192000, 44100},         // down to a rate far below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "asked " << c.asked << ", first accepted " << c.accepted[0]);
        CreateAsioDeviceEngine();
        SetAsioOutputDeviceName("Test [ASIO]");
        AsioTestDriverSetup setup;
        setup.type = ASIOSTFloat32LSB;
        setup.rates = c.accepted;
        AsioRegisterTestDriver("Test", std::make_shared<AsioTestDriverState>(setup));
        WAVEFORMATEX format = FloatPairs(c.asked);
        WAVEFORMATEX device{};
        EXPECT_EQ(OpenAsioStream(&format, &NoBlock, nullptr, &device, nullptr, nullptr, 0), 1);
        EXPECT_EQ(format.nSamplesPerSec, c.opened);
        EXPECT_EQ(format.nAvgBytesPerSec, c.opened * 8);
        EXPECT_EQ(device.nSamplesPerSec, c.opened);
        CloseAsioDriver();
        DestroyAsioDeviceEngine();
        AsioUnregisterDriver("Test");
    }
}

} // namespace

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "VxWaveCore/DeviceFormat.h"
#include "WaveTestFiles.h"

namespace {

WAVEFORMATEXTENSIBLE Extensible(WORD channels, DWORD rate, WORD bits, WORD validBits, const GUID& subFormat,
                                WORD cbSize = 22)
{
    WAVEFORMATEXTENSIBLE format{};
    format.Format = Pcm(channels, rate, bits, WAVE_FORMAT_EXTENSIBLE);
    format.Format.cbSize = cbSize;
    format.Samples.wValidBitsPerSample = validBits;
    format.dwChannelMask = SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;
    format.SubFormat = subFormat;
    return format;
}

TEST(DeviceFormat, PlainTagsPassOnlyTheirFamily)
{
    struct Case {
        WORD tag;
        DWORD flags;
        int accepted;
    };
    const Case cases[] = {
        {WAVE_FORMAT_PCM, WPFORMAT_PCM, 1},
        {WAVE_FORMAT_PCM, WPFORMAT_IEEE_FLOAT | WPFORMAT_EXTENSIBLE | WPFORMAT_ADPCM, 0},
        {WAVE_FORMAT_IEEE_FLOAT, WPFORMAT_IEEE_FLOAT, 1},
        {WAVE_FORMAT_IEEE_FLOAT, WPFORMAT_PCM, 0},
        {WAVE_FORMAT_ADPCM, WPFORMAT_ADPCM, 1},
        {WAVE_FORMAT_DVI_ADPCM, WPFORMAT_ADPCM, 1},
        {WAVE_FORMAT_G721_ADPCM, WPFORMAT_ADPCM, 1},
        {WAVE_FORMAT_G726_ADPCM, WPFORMAT_ADPCM, 1},
        {WAVE_FORMAT_ADPCM, WPFORMAT_PCM | WPFORMAT_IEEE_FLOAT, 0},
        {WAVE_FORMAT_ALAW, 0xF, 0},
        {WAVE_FORMAT_MULAW, 0xF, 0},
    };
    for (const Case& c : cases) {
        // PCM is taken whatever its other fields say.
        WAVEFORMATEX format = Pcm(7, 12345, 13, c.tag);
        EXPECT_EQ(wpIsThisWaveFormatAvailable(&format, c.flags, 1), c.accepted) << c.tag << " flags " << c.flags;
        EXPECT_EQ(format.wFormatTag, c.tag);
    }
    EXPECT_EQ(wpIsThisWaveFormatAvailable(nullptr, 0xF, 1), 0);
}

TEST(DeviceFormat, ExtensiblePcmIsRewrittenToPcmOnlyWhenAsked)
{
    WAVEFORMATEXTENSIBLE format = Extensible(2, 44100, 24, 24, KSDATAFORMAT_SUBTYPE_PCM);
    EXPECT_EQ(wpIsThisWaveFormatAvailable(&format.Format, WPFORMAT_EXTENSIBLE, 0), 1);
    EXPECT_EQ(format.Format.wFormatTag, WAVE_FORMAT_EXTENSIBLE);
    EXPECT_EQ(wpIsThisWaveFormatAvailable(&format.Format, WPFORMAT_EXTENSIBLE, 1), 1);
    EXPECT_EQ(format.Format.wFormatTag, WAVE_FORMAT_PCM);

    WAVEFORMATEXTENSIBLE other = Extensible(2, 44100, 24, 24, KSDATAFORMAT_SUBTYPE_PCM);
    EXPECT_EQ(wpIsThisWaveFormatAvailable(&other.Format, WPFORMAT_PCM | WPFORMAT_IEEE_FLOAT, 1), 0);
    EXPECT_EQ(other.Format.wFormatTag, WAVE_FORMAT_EXTENSIBLE);
}

TEST(DeviceFormat, ExtensibleNeedsSupportedBitsChannelsAndRate)
{
    struct Case {
        WAVEFORMATEXTENSIBLE format;
        int accepted;
    };
    const Case cases[] = {
        {Extensible(1, 8000, 8, 8, KSDATAFORMAT_SUBTYPE_PCM), 1},
        {Extensible(2, 192000, 16, 16, KSDATAFORMAT_SUBTYPE_PCM), 1},
        {Extensible(2, 44100, 32, 32, KSDATAFORMAT_SUBTYPE_PCM), 0},
        {Extensible(2, 44100, 32, 32, KSDATAFORMAT_SUBTYPE_IEEE_FLOAT), 0},
        {Extensible(2, 88200, 24, 24, KSDATAFORMAT_SUBTYPE_PCM), 0},
        {Extensible(6, 48000, 24, 24, KSDATAFORMAT_SUBTYPE_PCM), 0},
        // With the usual cbSize of 22 fewer valid bits than stored ones pass...
        {Extensible(2, 48000, 24, 20, KSDATAFORMAT_SUBTYPE_PCM), 1},
        // ...a longer extension must have every bit valid.
        {Extensible(2, 48000, 24, 24, KSDATAFORMAT_SUBTYPE_PCM, 24), 1},
        {Extensible(2, 48000, 24, 20, KSDATAFORMAT_SUBTYPE_PCM, 24), 0},
        // Other sub-formats would be misread as PCM.
        {Extensible(2, 48000, 24, 24, KSDATAFORMAT_SUBTYPE_IEEE_FLOAT), 0},
        {Extensible(1, 8000, 8, 8, GUID{7, 0, 0x10, {0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71}}), 0},
        {Extensible(2, 48000, 24, 24, KSDATAFORMAT_SUBTYPE_PCM, 21), 0},
    };
    for (const Case& c : cases) {
        WAVEFORMATEXTENSIBLE format = c.format;
        EXPECT_EQ(wpIsThisWaveFormatAvailable(&format.Format, WPFORMAT_EXTENSIBLE, 1), c.accepted)
            << format.Format.nChannels << " ch " << format.Format.nSamplesPerSec << " Hz "
            << format.Format.wBitsPerSample << " bits cbSize " << c.format.Format.cbSize;
    }
}

TEST(DeviceFormat, ExtensibleTagWithoutExtensionIsNotReadPastItsRecord)
{
    // Exactly 18 bytes on the heap, so reading the missing extension would be caught.
    auto format = std::make_unique<WAVEFORMATEX>(Pcm(2, 44100, 16, WAVE_FORMAT_EXTENSIBLE));
    EXPECT_EQ(wpIsThisWaveFormatAvailable(format.get(), 0xF, 1), 0);
    EXPECT_EQ(format->wFormatTag, WAVE_FORMAT_EXTENSIBLE);
}

} // namespace

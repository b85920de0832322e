// Opening, querying and the scripted refusals of the null device.
#include "NullDeviceFixture.h"

#include <vector>

namespace {

WAVEFORMATEXTENSIBLE Extensible(DWORD rate, WORD channels, WORD bits, WORD validBits, const GUID& subFormat)
{
    WAVEFORMATEXTENSIBLE format{};
    format.Format = PcmFormat(rate, channels, bits);
    format.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    format.Format.cbSize = 22;
    format.Samples.wValidBitsPerSample = validBits;
    format.SubFormat = subFormat;
    return format;
}

struct FormatCase {
    const char* name;
    WAVEFORMATEXTENSIBLE format;
    MMRESULT expected;
};

std::vector<FormatCase> FormatCases()
{
    auto plain = [](WAVEFORMATEX f) {
        WAVEFORMATEXTENSIBLE e{};
        e.Format = f;
        return e;
    };
    WAVEFORMATEX float32 = PcmFormat(48000, 2, 32);
    float32.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    WAVEFORMATEX badAlign = PcmFormat(44100, 2, 16);
    badAlign.nBlockAlign = 3;
    WAVEFORMATEX adpcm = PcmFormat(44100, 2, 16);
    adpcm.wFormatTag = WAVE_FORMAT_ADPCM;
    WAVEFORMATEX twelveBits = PcmFormat(44100, 1, 16);
    twelveBits.wBitsPerSample = 12;
    WAVEFORMATEX noChannels = PcmFormat(44100, 1, 16);
    noChannels.nChannels = 0;
    WAVEFORMATEXTENSIBLE shortExtensible = Extensible(44100, 2, 24, 24, KSDATAFORMAT_SUBTYPE_PCM);
    shortExtensible.Format.cbSize = 20;
    const GUID otherSub = {0x00000002, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    return {
        {"pcm 8 mono", plain(PcmFormat(8000, 1, 8)), MMSYSERR_NOERROR},
        {"pcm 16 stereo", plain(PcmFormat(44100, 2, 16)), MMSYSERR_NOERROR},
        {"pcm 24 at 768 kHz", plain(PcmFormat(768000, 2, 24)), MMSYSERR_NOERROR},
        {"pcm 32", plain(PcmFormat(96000, 2, 32)), MMSYSERR_NOERROR},
        {"float 32", plain(float32), MMSYSERR_NOERROR},
        {"extensible pcm 24", Extensible(96000, 2, 24, 24, KSDATAFORMAT_SUBTYPE_PCM), MMSYSERR_NOERROR},
        {"extensible 20 of 24", Extensible(96000, 2, 24, 20, KSDATAFORMAT_SUBTYPE_PCM), MMSYSERR_NOERROR},
        {"extensible float", Extensible(48000, 2, 32, 32, KSDATAFORMAT_SUBTYPE_IEEE_FLOAT), MMSYSERR_NOERROR},
        {"extensible valid over container", Extensible(48000, 2, 16, 24, KSDATAFORMAT_SUBTYPE_PCM), WAVERR_BADFORMAT},
        {"extensible other sub-format", Extensible(48000, 2, 16, 16, otherSub), WAVERR_BADFORMAT},
        {"extensible cbSize 20", shortExtensible, WAVERR_BADFORMAT},
        {"block align wrong", plain(badAlign), WAVERR_BADFORMAT},
        {"adpcm", plain(adpcm), WAVERR_BADFORMAT},
        {"12 bits", plain(twelveBits), WAVERR_BADFORMAT},
        {"no channels", plain(noChannels), WAVERR_BADFORMAT},
    };
}

class WaveDeviceOpen : public NullDeviceTest {};

TEST_F(WaveDeviceOpen, FormatsOpenOrAreRefusedAlikeForQueryAndOpen)
{
    for (const FormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.name);
        const auto* format = &c.format.Format;
        EXPECT_EQ(waveOutOpen(nullptr, NullOutputId(), format, 0, 0, WAVE_FORMAT_QUERY), c.expected);
        EXPECT_EQ(waveInOpen(nullptr, NullInputId(), format, 0, 0, WAVE_FORMAT_QUERY), c.expected);
        HWAVEOUT out = reinterpret_cast<HWAVEOUT>(1);
        EXPECT_EQ(waveOutOpen(&out, NullOutputId(), format, 0, 0, CALLBACK_NULL), c.expected);
        if (c.expected == MMSYSERR_NOERROR)
            EXPECT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
        else
            EXPECT_EQ(out, nullptr);
    }
}

TEST_F(WaveDeviceOpen, QueryLeavesNothingOpenAndKeepsTheHandle)
{
    const WAVEFORMATEX format = PcmFormat(44100, 2, 16);
    HWAVEOUT untouched = reinterpret_cast<HWAVEOUT>(0x1234);
    EXPECT_EQ(waveOutOpen(&untouched, NullOutputId(), &format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
    EXPECT_EQ(untouched, reinterpret_cast<HWAVEOUT>(0x1234));
    EXPECT_EQ(NullDevice_GetOpenCount(), 0u);
}

TEST_F(WaveDeviceOpen, BadArguments)
{
    const WAVEFORMATEX format = PcmFormat(44100, 2, 16);
    HWAVEOUT out = nullptr;
    HWAVEIN in = nullptr;
    EXPECT_EQ(waveOutOpen(&out, NullOutputId() + 1, &format, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(waveInOpen(&in, NullInputId() + 1, &format, 0, 0, CALLBACK_NULL), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(waveOutOpen(&out, NullOutputId(), nullptr, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutOpen(nullptr, NullOutputId(), &format, 0, 0, CALLBACK_NULL), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutOpen(&out, NullOutputId(), &format, 0, 0, CALLBACK_FUNCTION), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveInOpen(&in, NullInputId(), &format, 0, 0, CALLBACK_EVENT), MMSYSERR_INVALPARAM);
    EXPECT_EQ(waveOutOpen(&out, NullOutputId(), &format, 0, 0, 0x00040000u), MMSYSERR_INVALFLAG);
    EXPECT_EQ(waveOutOpen(&out, NullOutputId(), &format, 0, 0, 0x00000100u), MMSYSERR_INVALFLAG);
    EXPECT_EQ(NullDevice_GetOpenCount(), 0u);

    EXPECT_EQ(waveOutClose(nullptr), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(waveInClose(reinterpret_cast<HWAVEIN>(0x7777)), MMSYSERR_INVALHANDLE);
}

TEST_F(WaveDeviceOpen, HandlesAreTiedToTheirDirectionAndDieWithClose)
{
    const WAVEFORMATEX format = PcmFormat(44100, 2, 16);
    HWAVEOUT out = nullptr;
    ASSERT_EQ(waveOutOpen(&out, NullOutputId(), &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    EXPECT_EQ(waveInStart(reinterpret_cast<HWAVEIN>(out)), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(NullDevice_GetOpenCount(), 1u);
    ASSERT_EQ(waveOutClose(out), MMSYSERR_NOERROR);
    EXPECT_EQ(waveOutClose(out), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(waveOutPause(out), MMSYSERR_INVALHANDLE);
}

TEST_F(WaveDeviceOpen, RefusedFormatsAnswerAsScripted)
{
    // Extensible refused on output only; 192 kHz refused with another error.
    ASSERT_TRUE(NullDevice_RefuseFormat(NULLDIR_OUTPUT, WAVE_FORMAT_EXTENSIBLE, 0, 0, 0, WAVERR_BADFORMAT));
    ASSERT_TRUE(NullDevice_RefuseFormat(NULLDIR_BOTH, 0, 192000, 0, 0, MMSYSERR_NOTSUPPORTED));
    const WAVEFORMATEXTENSIBLE extensible = Extensible(96000, 2, 24, 24, KSDATAFORMAT_SUBTYPE_PCM);
    EXPECT_EQ(waveOutOpen(nullptr, NullOutputId(), &extensible.Format, 0, 0, WAVE_FORMAT_QUERY), WAVERR_BADFORMAT);
    EXPECT_EQ(waveInOpen(nullptr, NullInputId(), &extensible.Format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
    const WAVEFORMATEX plain96 = PcmFormat(96000, 2, 24);
    EXPECT_EQ(waveOutOpen(nullptr, NullOutputId(), &plain96, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
    const WAVEFORMATEX fast = PcmFormat(192000, 2, 16);
    HWAVEIN in = nullptr;
    EXPECT_EQ(waveInOpen(&in, NullInputId(), &fast, 0, 0, CALLBACK_NULL), MMSYSERR_NOTSUPPORTED);

    EXPECT_FALSE(NullDevice_RefuseFormat(NULLDIR_BOTH, 0, 0, 0, 0, MMSYSERR_NOERROR));
    NullDevice_Reset();
    EXPECT_EQ(waveOutOpen(nullptr, NullOutputId(), &extensible.Format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
}

TEST_F(WaveDeviceOpen, RulesAreLimited)
{
    for (UINT i = 0; i < NULLDEVICE_MAX_RULES; ++i)
        ASSERT_TRUE(NullDevice_RefuseFormat(NULLDIR_BOTH, 0, 1000 + i, 0, 0, WAVERR_BADFORMAT));
    EXPECT_FALSE(NullDevice_RefuseFormat(NULLDIR_BOTH, 0, 5, 0, 0, WAVERR_BADFORMAT));
}

TEST_F(WaveDeviceOpen, NoDriverAtOpen)
{
    NullDevice_SetNoDriver(NULLNODRIVER_OPEN, NULLDIR_INPUT);
    const WAVEFORMATEX format = PcmFormat(44100, 2, 16);
    HWAVEIN in = nullptr;
    EXPECT_EQ(waveInOpen(&in, NullInputId(), &format, 0, 0, CALLBACK_NULL), MMSYSERR_NODRIVER);
    EXPECT_EQ(waveInOpen(nullptr, NullInputId(), &format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NODRIVER);
    EXPECT_EQ(waveOutOpen(nullptr, NullOutputId(), &format, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NOERROR);
    // No driver comes before the format.
    const WAVEFORMATEX bad = PcmFormat(44100, 2, 12);
    EXPECT_EQ(waveInOpen(nullptr, NullInputId(), &bad, 0, 0, WAVE_FORMAT_QUERY), MMSYSERR_NODRIVER);
}

TEST_F(WaveDeviceOpen, AttemptsAreLoggedInOrderWithTheCallersFormat)
{
    const WAVEFORMATEXTENSIBLE extensible = Extensible(96000, 2, 24, 24, KSDATAFORMAT_SUBTYPE_PCM);
    NullDevice_RefuseFormat(NULLDIR_OUTPUT, WAVE_FORMAT_EXTENSIBLE, 0, 0, 0, WAVERR_BADFORMAT);
    waveOutOpen(nullptr, NullOutputId(), &extensible.Format, 0, 0, WAVE_FORMAT_QUERY);
    // A PCM record with a stray cbSize and bytes after it.
    WAVEFORMATEXTENSIBLE plain = extensible;
    plain.Format.wFormatTag = WAVE_FORMAT_PCM;
    HWAVEOUT out = nullptr;
    ASSERT_EQ(waveOutOpen(&out, NullOutputId(), &plain.Format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutClose(out), MMSYSERR_NOERROR);

    ASSERT_EQ(NullDevice_GetAttemptCount(), 2u);
    NULLDEVICEATTEMPT first{};
    ASSERT_TRUE(NullDevice_GetAttempt(0, &first));
    EXPECT_EQ(first.direction, NULLDIR_OUTPUT);
    EXPECT_EQ(first.flags, WAVE_FORMAT_QUERY);
    EXPECT_EQ(first.result, static_cast<MMRESULT>(WAVERR_BADFORMAT));
    EXPECT_EQ(std::memcmp(&first.format, &extensible, sizeof(extensible)), 0);
    NULLDEVICEATTEMPT second{};
    ASSERT_TRUE(NullDevice_GetAttempt(1, &second));
    EXPECT_EQ(second.result, static_cast<MMRESULT>(MMSYSERR_NOERROR));
    EXPECT_EQ(second.format.Format.wFormatTag, WAVE_FORMAT_PCM);
    // Only an extensible record's cbSize is read: nothing after the 18 bytes is copied.
    EXPECT_EQ(second.format.Format.cbSize, 22);
    EXPECT_EQ(second.format.Samples.wValidBitsPerSample, 0);
    EXPECT_FALSE(NullDevice_GetAttempt(2, &second));

    NullDevice_ClearAttempts();
    EXPECT_EQ(NullDevice_GetAttemptCount(), 0u);
}

} // namespace

#include <cstring>

#include "VxWaveCore/WaveDevices.h"

namespace {

constexpr DWORD kOutputChannelMask = 0;
constexpr DWORD kInputChannelMask = SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;

// Only PCM and float have a sub-format to wrap them in.
bool OffersExtensibleFirst(const WAVEFORMATEX* format)
{
    if (!format || (format->wFormatTag != WAVE_FORMAT_PCM && format->wFormatTag != WAVE_FORMAT_IEEE_FLOAT))
        return false;
    return format->nSamplesPerSec >= 96000 || format->wBitsPerSample >= 24;
}

WAVEFORMATEXTENSIBLE ExtensibleCopy(const WAVEFORMATEX* format, DWORD channelMask)
{
    WAVEFORMATEXTENSIBLE extensible{};
    std::memcpy(&extensible.Format, format, sizeof(WAVEFORMATEX));
    extensible.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
    extensible.Format.cbSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);
    extensible.Samples.wValidBitsPerSample = format->wBitsPerSample;
    extensible.dwChannelMask = channelMask;
    extensible.SubFormat =
        format->wFormatTag == WAVE_FORMAT_PCM ? KSDATAFORMAT_SUBTYPE_PCM : KSDATAFORMAT_SUBTYPE_IEEE_FLOAT;
    return extensible;
}

// Many drivers take high rates and deep samples only in the extensible form;
// a driver that knows no such form says so with WAVERR_BADFORMAT.
template <class Open>
MMRESULT OpenPreferringExtensible(LPCWAVEFORMATEX format, DWORD channelMask, Open open)
{
    if (OffersExtensibleFirst(format)) {
        const WAVEFORMATEXTENSIBLE extensible = ExtensibleCopy(format, channelMask);
        const MMRESULT result = open(&extensible.Format);
        if (result != WAVERR_BADFORMAT)
            return result;
    }
    return open(format);
}

}  // namespace

MMRESULT wpWaveOutOpen(LPHWAVEOUT device, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback,
                       DWORD_PTR instance, DWORD flags)
{
    return OpenPreferringExtensible(format, kOutputChannelMask, [&](LPCWAVEFORMATEX offered) {
        return waveOutOpen(device, deviceId, offered, callback, instance, flags);
    });
}

MMRESULT wpWaveInOpen(LPHWAVEIN device, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback,
                      DWORD_PTR instance, DWORD flags)
{
    return OpenPreferringExtensible(format, kInputChannelMask, [&](LPCWAVEFORMATEX offered) {
        return waveInOpen(device, deviceId, offered, callback, instance, flags);
    });
}

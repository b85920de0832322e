#include "VxWaveCore/DeviceFormat.h"

#include <cstring>

#include "VxWaveCore/FormatRecord.h"

namespace {

constexpr WORD kExtensionSize = sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX);

bool IsAdpcmTag(WORD tag)
{
    return tag == WAVE_FORMAT_ADPCM || tag == WAVE_FORMAT_DVI_ADPCM || tag == WAVE_FORMAT_G721_ADPCM ||
           tag == WAVE_FORMAT_G726_ADPCM;
}

bool IsUsableExtensible(const WAVEFORMATEX* format)
{
    // Without the extension there is nothing behind the 18 bytes to look at.
    if (format->cbSize < kExtensionSize)
        return false;
    WAVEFORMATEXTENSIBLE extensible;
    std::memcpy(&extensible, format, sizeof(extensible));
    // Whatever else the record says, samples of another sub-format would be
    // read as PCM once the tag is rewritten.
    GUID subFormat;
    std::memcpy(&subFormat, &extensible.SubFormat, sizeof(subFormat));
    if (subFormat != KSDATAFORMAT_SUBTYPE_PCM)
        return false;
    if (extensible.Samples.wValidBitsPerSample != extensible.Format.wBitsPerSample &&
        extensible.Format.cbSize != kExtensionSize)
        return false;
    CQVTWAVEFORMATEX plain;
    std::memcpy(&plain, format, sizeof(WAVEFORMATEX));
    return plain.IsValidBitsPerSample() && plain.IsValidChannel() && plain.IsValidSamplesPerSec();
}

} // namespace

int wpIsThisWaveFormatAvailable(WAVEFORMATEX* format, DWORD flags, int rewrite)
{
    if (!format)
        return 0;
    const WORD tag = format->wFormatTag;
    if ((flags & WPFORMAT_PCM) && tag == WAVE_FORMAT_PCM)
        return 1;
    if ((flags & WPFORMAT_ADPCM) && IsAdpcmTag(tag))
        return 1;
    if ((flags & WPFORMAT_IEEE_FLOAT) && tag == WAVE_FORMAT_IEEE_FLOAT)
        return 1;
    if ((flags & WPFORMAT_EXTENSIBLE) && tag == WAVE_FORMAT_EXTENSIBLE && IsUsableExtensible(format)) {
        if (rewrite)
            format->wFormatTag = WAVE_FORMAT_PCM;
        return 1;
    }
    return 0;
}

#include "WaveFormat.h"

#include <cstring>

namespace mme {

namespace {

constexpr DWORD kMaxRate = 4000000;
constexpr WORD kMaxChannels = 32;

bool PcmBits(WORD bits)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool FloatBits(WORD bits)
{
    return bits == 32 || bits == 64;
}

} // namespace

WAVEFORMATEXTENSIBLE CopyWaveFormat(const WAVEFORMATEX& format)
{
    WAVEFORMATEXTENSIBLE copy{};
    std::size_t size = sizeof(WAVEFORMATEX);
    if (format.wFormatTag == WAVE_FORMAT_EXTENSIBLE)
        size += format.cbSize;
    if (size > sizeof(copy))
        size = sizeof(copy);
    std::memcpy(&copy, &format, size);
    return copy;
}

bool ParseWaveFormat(const WAVEFORMATEX& format, SampleFormat& parsed)
{
    SampleFormat result;
    result.tag = format.wFormatTag;
    result.bits = format.wBitsPerSample;
    result.validBits = format.wBitsPerSample;
    result.channels = format.nChannels;
    result.rate = format.nSamplesPerSec;
    result.blockAlign = format.nBlockAlign;

    switch (format.wFormatTag) {
    case WAVE_FORMAT_PCM:
        if (!PcmBits(result.bits))
            return false;
        break;
    case WAVE_FORMAT_IEEE_FLOAT:
        if (!FloatBits(result.bits))
            return false;
        result.isFloat = true;
        break;
    case WAVE_FORMAT_EXTENSIBLE: {
        if (format.cbSize < sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX))
            return false;
        const WAVEFORMATEXTENSIBLE extensible = CopyWaveFormat(format);
        const WORD valid = extensible.Samples.wValidBitsPerSample;
        if (extensible.SubFormat == KSDATAFORMAT_SUBTYPE_PCM) {
            if (!PcmBits(result.bits) || valid > result.bits)
                return false;
        } else if (extensible.SubFormat == KSDATAFORMAT_SUBTYPE_IEEE_FLOAT) {
            if (!FloatBits(result.bits) || (valid != 0 && valid != result.bits))
                return false;
            result.isFloat = true;
        } else {
            return false;
        }
        if (valid != 0)
            result.validBits = valid;
        break;
    }
    default:
        return false;
    }

    if (result.channels == 0 || result.channels > kMaxChannels || result.rate == 0 || result.rate > kMaxRate)
        return false;
    if (result.blockAlign != result.channels * (result.bits / 8))
        return false;
    parsed = result;
    return true;
}

} // namespace mme

#include "playback/FallbackFormat.h"

#include "playbackdevices/DeviceSettings.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<DWORD, 14> kRateCodes = {0,     768000, 705600, 384000, 352800, 192000, 176400,
                                              96000, 88200,  48000,  44100,  32000,  22050,  11025};
constexpr int kOutputCodes = 16;
constexpr int kInputCodes = 14;
// Output codes from here on are the same rates in mono.
constexpr int kOutputMonoCodes = 8;

DWORD RateOfCode(int code, DWORD setting)
{
    if (code < 0 || code >= static_cast<int>(kRateCodes.size()))
        return 0;
    return code == 0 ? setting : kRateCodes[static_cast<std::size_t>(code)];
}

} // namespace

int MakeFallbackFormat(WAVEFORMATEX* format, int code, int kind)
{
    const bool query = code == kFallbackCountQuery;
    if (!format)
        return query && kind == kFallbackOutput ? kOutputCodes : query && kind == kFallbackInput ? kInputCodes : 0;
    std::memset(format, 0, sizeof *format);
    format->wFormatTag = WAVE_FORMAT_PCM;
    format->nChannels = 2;
    int count = 0;
    switch (kind) {
    case kFallbackCdStereo:
        format->nSamplesPerSec = static_cast<DWORD>(std::min(GetOutputSampleRateSetting(), 44100));
        format->wBitsPerSample = 16;
        break;
    case kFallbackFloatStereo:
        format->wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
        format->nSamplesPerSec = static_cast<DWORD>(GetOutputSampleRateSetting());
        format->wBitsPerSample = 32;
        break;
    case kFallbackOutput:
        format->wBitsPerSample = static_cast<WORD>(GetOutputBitsSetting());
        if (query) {
            count = kOutputCodes;
        } else {
            if (code >= kOutputMonoCodes) {
                format->nChannels = 1;
                code -= kOutputMonoCodes;
            }
            format->nSamplesPerSec = RateOfCode(code, static_cast<DWORD>(GetOutputSampleRateSetting()));
        }
        break;
    case kFallbackInput:
        format->wBitsPerSample = static_cast<WORD>(GetInputBitsSetting());
        format->nChannels = static_cast<WORD>(GetInputChannelsSetting());
        if (query)
            count = kInputCodes;
        else
            format->nSamplesPerSec = RateOfCode(code, static_cast<DWORD>(GetInputSampleRateSetting()));
        break;
    case kFallbackInputWide:
        format->nSamplesPerSec = static_cast<DWORD>(GetInputSampleRateSetting());
        format->wBitsPerSample = 32;
        format->nChannels = static_cast<WORD>(GetInputChannelsSetting());
        break;
    case kFallbackInputMono16:
        format->nSamplesPerSec = static_cast<DWORD>(GetInputSampleRateSetting());
        format->wBitsPerSample = 16;
        format->nChannels = 1;
        break;
    default:
        break;
    }
    format->nBlockAlign = static_cast<WORD>(format->wBitsPerSample / 8 * format->nChannels);
    format->nAvgBytesPerSec = format->nSamplesPerSec * format->nBlockAlign;
    return count;
}

// The formats the drivers list and the PCM format they suggest for a source.
#include "drivers.h"

#include <cstdio>
#include <cstring>

using namespace winacm;

namespace {

constexpr DWORD kRates[] = {8000, 11025, 22050, 44100};
constexpr int kMsCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}};

void PutWord(BYTE* at, int value)
{
    at[0] = static_cast<BYTE>(value & 0xFF);
    at[1] = static_cast<BYTE>((value >> 8) & 0xFF);
}

WAVEFORMATEX Pcm16(DWORD channels, DWORD rate)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = rate;
    format.nBlockAlign = static_cast<WORD>(channels * 2);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    format.wBitsPerSample = 16;
    return format;
}

DWORD AdpcmBlockBytes(DWORD channels, DWORD rate)
{
    return (rate <= 11025 ? 256 : (rate <= 22050 ? 512 : 1024)) * channels;
}

// Writes the listed format of this tag into out (kMaxFormatBytes at least).
void BuildListedFormat(WORD tag, DWORD channels, DWORD rate, BYTE* out)
{
    std::memset(out, 0, kMaxFormatBytes);
    WAVEFORMATEX format = Pcm16(channels, rate);
    format.wFormatTag = tag;
    BYTE* extra = out + sizeof(WAVEFORMATEX);
    if (tag == WAVE_FORMAT_ALAW || tag == WAVE_FORMAT_MULAW) {
        format.wBitsPerSample = 8;
        format.nBlockAlign = static_cast<WORD>(channels);
        format.nAvgBytesPerSec = rate * channels;
    } else if (tag == WAVE_FORMAT_ADPCM) {
        const DWORD block = AdpcmBlockBytes(channels, rate);
        const DWORD frames = (block - 7 * channels) * 2 / channels + 2;
        format.wBitsPerSample = 4;
        format.nBlockAlign = static_cast<WORD>(block);
        format.nAvgBytesPerSec = rate * block / frames;
        format.cbSize = 32;
        PutWord(extra, static_cast<int>(frames));
        PutWord(extra + 2, 7);
        for (int i = 0; i < 7; ++i) {
            PutWord(extra + 4 + 4 * i, kMsCoefficients[i][0]);
            PutWord(extra + 6 + 4 * i, kMsCoefficients[i][1]);
        }
    } else if (tag == WAVE_FORMAT_DVI_ADPCM) {
        const DWORD block = AdpcmBlockBytes(channels, rate);
        const DWORD frames = (block / channels - 4) * 2 + 1;
        format.wBitsPerSample = 4;
        format.nBlockAlign = static_cast<WORD>(block);
        format.nAvgBytesPerSec = rate * block / frames;
        format.cbSize = 2;
        PutWord(extra, static_cast<int>(frames));
    }
    std::memcpy(out, &format, sizeof format);
}

} // namespace

MMRESULT acmFormatEnumA(HACMDRIVER had, ACMFORMATDETAILSA* pafd, ACMFORMATENUMCBA fnCallback,
                        DWORD_PTR dwInstance, DWORD fdwEnum)
{
    const DriverInfo* driver = DriverFromHandle(had);
    if (driver == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (pafd == nullptr || fnCallback == nullptr || pafd->pwfx == nullptr)
        return MMSYSERR_INVALPARAM;
    if (pafd->cbwfx < kMaxFormatBytes)
        return ACMERR_NOTPOSSIBLE;
    const WORD tags[3] = {WAVE_FORMAT_PCM, driver->tags[0], driver->tags[1]};
    const int tagCount = driver->tags[0] == driver->tags[1] ? 2 : 3;
    const bool oneTag = (fdwEnum & ACM_FORMATENUMF_WFORMATTAG) != 0;
    const DWORD wantedTag = pafd->dwFormatTag;
    auto id = reinterpret_cast<HACMDRIVERID>(const_cast<DriverInfo*>(driver));
    DWORD index = 0;
    for (int t = 0; t < tagCount; ++t) {
        for (DWORD rate : kRates) {
            for (DWORD channels = 1; channels <= 2; ++channels, ++index) {
                if (oneTag && tags[t] != wantedTag)
                    continue;
                BYTE format[kMaxFormatBytes];
                BuildListedFormat(tags[t], channels, rate, format);
                std::memcpy(pafd->pwfx, format, kMaxFormatBytes);
                pafd->dwFormatIndex = index;
                pafd->dwFormatTag = tags[t];
                pafd->fdwSupport = ACMDRIVERDETAILS_SUPPORTF_CODEC;
                std::snprintf(pafd->szFormat, sizeof pafd->szFormat, "%lu Hz, %u Bit, %s",
                              static_cast<unsigned long>(rate), static_cast<unsigned>(pafd->pwfx->wBitsPerSample),
                              channels == 1 ? "Mono" : "Stereo");
                if (!fnCallback(id, pafd, dwInstance, pafd->fdwSupport))
                    return MMSYSERR_NOERROR;
            }
        }
    }
    return MMSYSERR_NOERROR;
}

MMRESULT acmFormatSuggest(HACMDRIVER had, LPWAVEFORMATEX pwfxSrc, LPWAVEFORMATEX pwfxDst, DWORD cbwfxDst,
                          DWORD fdwSuggest)
{
    const DriverInfo* driver = nullptr;
    if (had != nullptr && (driver = DriverFromHandle(had)) == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (pwfxSrc == nullptr || pwfxDst == nullptr || cbwfxDst < sizeof(WAVEFORMATEX))
        return MMSYSERR_INVALPARAM;
    if (MakeDecoder(driver, *pwfxSrc) == nullptr)
        return ACMERR_NOTPOSSIBLE;
    if ((fdwSuggest & ACM_FORMATSUGGESTF_WFORMATTAG) && pwfxDst->wFormatTag != WAVE_FORMAT_PCM)
        return ACMERR_NOTPOSSIBLE;
    if ((fdwSuggest & ACM_FORMATSUGGESTF_NCHANNELS) && pwfxDst->nChannels != pwfxSrc->nChannels)
        return ACMERR_NOTPOSSIBLE;
    if ((fdwSuggest & ACM_FORMATSUGGESTF_NSAMPLESPERSEC) && pwfxDst->nSamplesPerSec != pwfxSrc->nSamplesPerSec)
        return ACMERR_NOTPOSSIBLE;
    if ((fdwSuggest & ACM_FORMATSUGGESTF_WBITSPERSAMPLE) && pwfxDst->wBitsPerSample != 16)
        return ACMERR_NOTPOSSIBLE;
    *pwfxDst = Pcm16(pwfxSrc->nChannels, pwfxSrc->nSamplesPerSec);
    return MMSYSERR_NOERROR;
}

#include "document/CompressedWaveConversion.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

std::atomic<HACMDRIVERID> g_lastDriver{nullptr};

struct DriverSearch {
    LPCSTR name;
    HACMDRIVERID found;
    int seen;
};

BOOL OnDriver(HACMDRIVERID id, DWORD_PTR instance, DWORD /*support*/)
{
    auto* search = reinterpret_cast<DriverSearch*>(instance);
    ACMDRIVERDETAILSA details{};
    details.cbStruct = sizeof details;
    if (acmDriverDetailsA(id, &details, 0) == MMSYSERR_NOERROR &&
        std::strncmp(details.szShortName, search->name, sizeof details.szShortName) == 0) {
        search->found = id;
        return FALSE;
    }
    return ++search->seen < 1000;
}

struct FormatSearch {
    WORD tag;
    WORD channels;
    DWORD rate;
    WORD bits;
    bool found;
};

BOOL OnFormat(HACMDRIVERID /*id*/, ACMFORMATDETAILSA* details, DWORD_PTR instance, DWORD /*support*/)
{
    auto* search = reinterpret_cast<FormatSearch*>(instance);
    const WAVEFORMATEX& f = *details->pwfx;
    if (f.wFormatTag == search->tag && f.nChannels == search->channels && f.nSamplesPerSec == search->rate &&
        f.wBitsPerSample == search->bits) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

} // namespace

HACMDRIVERID FindAcmDriver(LPCSTR shortName)
{
    DriverSearch search{shortName, nullptr, 0};
    acmDriverEnum(OnDriver, reinterpret_cast<DWORD_PTR>(&search), ACM_DRIVERENUMF_DISABLED);
    g_lastDriver = search.found;
    return search.found;
}

HACMDRIVERID LastFoundAcmDriver()
{
    return g_lastDriver.load();
}

int FindAcmFormat(HACMDRIVERID driver, WORD wantedTag, const WAVEFORMATEX* source,
                  std::vector<unsigned char>* format)
{
    HACMDRIVER open = nullptr;
    if (acmDriverOpen(&open, driver, 0) != MMSYSERR_NOERROR)
        return 0;
    DWORD largest = 0;
    if (acmMetrics(reinterpret_cast<HACMOBJ>(open), ACM_METRIC_MAX_SIZE_FORMAT, &largest) != MMSYSERR_NOERROR)
        largest = 0;
    const DWORD sourceSize =
        sizeof(WAVEFORMATEX) + (source->wFormatTag == WAVE_FORMAT_PCM ? 0 : source->cbSize);
    format->assign(std::max<DWORD>({largest, sizeof(WAVEFORMATEX), sourceSize}), 0);
    std::memcpy(format->data(), source, sourceSize);
    reinterpret_cast<WAVEFORMATEX*>(format->data())->wFormatTag = wantedTag;

    FormatSearch search{wantedTag, source->nChannels, source->nSamplesPerSec, source->wBitsPerSample, false};
    if (source->wBitsPerSample == 4)
        search.bits = 16;
    if (wantedTag == WAVE_FORMAT_ADPCM || wantedTag == WAVE_FORMAT_DVI_ADPCM)
        search.bits = 4;
    ACMFORMATDETAILSA details{};
    details.cbStruct = sizeof details;
    details.pwfx = reinterpret_cast<WAVEFORMATEX*>(format->data());
    details.cbwfx = static_cast<DWORD>(format->size());
    acmFormatEnumA(open, &details, OnFormat, reinterpret_cast<DWORD_PTR>(&search), 0);
    acmDriverClose(open, 0);
    return search.found ? 1 : 0;
}

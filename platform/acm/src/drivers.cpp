#include "drivers.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

namespace winacm {
namespace {

const DriverInfo kDrivers[] = {
    {"MS-ADPCM", "MS-ADPCM CODEC", {WAVE_FORMAT_ADPCM, WAVE_FORMAT_ADPCM}, MakeMsAdpcmDecoder},
    {"Microsoft IMA ADPCM", "IMA ADPCM CODEC", {WAVE_FORMAT_DVI_ADPCM, WAVE_FORMAT_DVI_ADPCM}, MakeImaAdpcmDecoder},
    {"CCITT G.711", "CCITT G.711 A-Law and u-Law CODEC", {WAVE_FORMAT_ALAW, WAVE_FORMAT_MULAW}, MakeG711Decoder},
};

struct OpenDriver {
    const DriverInfo* driver;
};

std::mutex& HandleLock()
{
    static std::mutex lock;
    return lock;
}

std::set<const OpenDriver*>& OpenDrivers()
{
    static std::set<const OpenDriver*> handles;
    return handles;
}

} // namespace

const DriverInfo* DriverFromId(HACMDRIVERID id)
{
    for (const DriverInfo& driver : kDrivers)
        if (reinterpret_cast<HACMDRIVERID>(const_cast<DriverInfo*>(&driver)) == id)
            return &driver;
    return nullptr;
}

const DriverInfo* DriverFromHandle(HACMDRIVER handle)
{
    const auto* open = reinterpret_cast<const OpenDriver*>(handle);
    std::lock_guard<std::mutex> hold(HandleLock());
    return OpenDrivers().count(open) ? open->driver : nullptr;
}

bool DriverTakesTag(const DriverInfo& driver, WORD tag)
{
    return driver.tags[0] == tag || driver.tags[1] == tag;
}

std::unique_ptr<Decoder> MakeDecoder(const DriverInfo* driver, const WAVEFORMATEX& source)
{
    for (const DriverInfo& candidate : kDrivers)
        if ((driver == nullptr || driver == &candidate) && DriverTakesTag(candidate, source.wFormatTag))
            return candidate.make(source);
    return nullptr;
}

} // namespace winacm

using namespace winacm;

MMRESULT acmDriverEnum(ACMDRIVERENUMCB fnCallback, DWORD_PTR dwInstance, DWORD /*fdwEnum*/)
{
    if (fnCallback == nullptr)
        return MMSYSERR_INVALPARAM;
    for (const DriverInfo& driver : kDrivers) {
        auto id = reinterpret_cast<HACMDRIVERID>(const_cast<DriverInfo*>(&driver));
        if (!fnCallback(id, dwInstance, ACMDRIVERDETAILS_SUPPORTF_CODEC))
            break;
    }
    return MMSYSERR_NOERROR;
}

MMRESULT acmDriverDetailsA(HACMDRIVERID hadid, ACMDRIVERDETAILSA* padd, DWORD /*fdwDetails*/)
{
    const DriverInfo* driver = DriverFromId(hadid);
    if (driver == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (padd == nullptr || padd->cbStruct < sizeof(DWORD))
        return MMSYSERR_INVALPARAM;
    ACMDRIVERDETAILSA details{};
    details.fdwSupport = ACMDRIVERDETAILS_SUPPORTF_CODEC;
    details.cFormatTags = driver->tags[0] == driver->tags[1] ? 2 : 3; // PCM as well
    std::strncpy(details.szShortName, driver->shortName, sizeof details.szShortName - 1);
    std::strncpy(details.szLongName, driver->longName, sizeof details.szLongName - 1);
    const DWORD bytes = std::min<DWORD>(padd->cbStruct, sizeof details);
    details.cbStruct = bytes;
    std::memcpy(padd, &details, bytes);
    return MMSYSERR_NOERROR;
}

MMRESULT acmDriverOpen(HACMDRIVER* phad, HACMDRIVERID hadid, DWORD /*fdwOpen*/)
{
    const DriverInfo* driver = DriverFromId(hadid);
    if (driver == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (phad == nullptr)
        return MMSYSERR_INVALPARAM;
    auto* open = new OpenDriver{driver};
    {
        std::lock_guard<std::mutex> hold(HandleLock());
        OpenDrivers().insert(open);
    }
    *phad = reinterpret_cast<HACMDRIVER>(open);
    return MMSYSERR_NOERROR;
}

MMRESULT acmDriverClose(HACMDRIVER had, DWORD /*fdwClose*/)
{
    const auto* open = reinterpret_cast<const OpenDriver*>(had);
    {
        std::lock_guard<std::mutex> hold(HandleLock());
        if (OpenDrivers().erase(open) == 0)
            return MMSYSERR_INVALHANDLE;
    }
    delete open;
    return MMSYSERR_NOERROR;
}

MMRESULT acmMetrics(HACMOBJ hao, UINT uMetric, LPVOID pMetric)
{
    if (uMetric != ACM_METRIC_MAX_SIZE_FORMAT || pMetric == nullptr)
        return MMSYSERR_INVALPARAM;
    if (hao != nullptr && DriverFromId(reinterpret_cast<HACMDRIVERID>(hao)) == nullptr &&
        DriverFromHandle(reinterpret_cast<HACMDRIVER>(hao)) == nullptr)
        return MMSYSERR_INVALHANDLE;
    // The largest record of all drivers bounds each one's as well.
    const DWORD size = kMaxFormatBytes;
    std::memcpy(pMetric, &size, sizeof size);
    return MMSYSERR_NOERROR;
}

#include "VxWaveCore/WindowsMediaRuntime.h"
#include "VxWaveCore/WindowsMediaWriter.h"

#include "media/WMProfileManager.h"

#include <cstring>
#include <new>

namespace {

constexpr DWORD kVersion8 = 0x80000;

}  // namespace

void* vdGetWmvProfileBegin()
{
    if (!wvIsWMAAvailable())
        return nullptr;
    auto* manager = new (std::nothrow) mediaplatform::WMProfileManager;
    if (manager && FAILED(manager->SetSystemProfileVersion(kVersion8))) {
        delete manager;
        return nullptr;
    }
    return manager;
}

int vdSetWmvProfileVersion(void* handle, DWORD version)
{
    auto* manager = static_cast<mediaplatform::WMProfileManager*>(handle);
    return manager && SUCCEEDED(manager->SetSystemProfileVersion(version)) ? 1 : 0;
}

int vdGetWmvProfileGetName(void* handle, QVTPROFILECONDITIONSTRUCT* conditions, int index, char* name, int size,
                           GUID* id)
{
    if (name && size > 0)
        name[0] = '\0';
    const auto* manager = static_cast<const mediaplatform::WMProfileManager*>(handle);
    DWORD count = 0;
    if (!manager || !conditions || index < 0 || FAILED(manager->GetSystemProfileCount(&count)) ||
        static_cast<DWORD>(index) >= count)
        return 0;
    mediaplatform::WMProfile profile;
    if (FAILED(manager->LoadSystemProfile(static_cast<DWORD>(index), &profile)))
        return 0;

    WAVEFORMATEX passed{};
    bool hasAudio = profile.hasAudio;
    if (hasAudio && (conditions->dwMinRate || conditions->dwMaxRate)) {
        const auto rate = static_cast<DWORD>(profile.rate);
        const bool fails = (conditions->dwMinRate && rate < conditions->dwMinRate) ||
                           (conditions->dwMaxRate && rate > conditions->dwMaxRate);
        // A stream outside the range does not count as the profile's audio.
        if (fails)
            hasAudio = false;
        else if (!mediaplatform::WmaStreamFormat(profile.encoder, profile.channels, profile.rate, profile.bitRate,
                                                 &passed))
            return 0;
    }
    if ((conditions->bWithVideo != 0) == profile.hasVideo && (conditions->bWithAudio != 0) == hasAudio) {
        if (name && size > 0) {
            std::strncpy(name, profile.name.c_str(), static_cast<std::size_t>(size) - 1);
            name[size - 1] = '\0';
        }
        if (id)
            *id = profile.id;
        conditions->wfxAudio = passed;
    }
    return 1;
}

int vdGetWmvProfileEnd(void* handle)
{
    delete static_cast<mediaplatform::WMProfileManager*>(handle);
    return 1;
}

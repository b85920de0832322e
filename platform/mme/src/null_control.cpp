// The exported control calls of the null device.
#include "DeviceList.h"
#include "NullConfig.h"
#include "StreamTable.h"
#include "VolumeStore.h"

using namespace mme;

namespace {

void RefreshNullStreams()
{
    for (const auto& stream : AllStreams())
        if (stream->Device().backend == Backend::Null)
            stream->Refresh();
}

// Running null devices pick a change up at once.
void Update(const std::function<void(NullSettings&)>& change)
{
    ModifyNullSettings(change);
    RefreshNullStreams();
}

} // namespace

void NullDevice_Reset()
{
    Update([](NullSettings& settings) { settings = NullSettings(); });
    SetDeviceVolume(NullDeviceEntry(true).pcm, 0xFFFFFFFF);
    ClearNullAttempts();
}

void NullDevice_SetClock(UINT clock)
{
    if (clock > NULLCLOCK_STEPPED)
        return;
    Update([clock](NullSettings& settings) { settings.clock = clock; });
}

BOOL NullDevice_AdvanceClock(DWORD milliseconds)
{
    if (GetNullSettings().clock != NULLCLOCK_STEPPED)
        return FALSE;
    AdvanceVirtualMicroseconds(std::uint64_t{milliseconds} * 1000);
    RefreshNullStreams();
    return TRUE;
}

void NullDevice_SetBufferDelay(DWORD milliseconds)
{
    Update([milliseconds](NullSettings& settings) { settings.delayMs = milliseconds; });
}

void NullDevice_SetNoDriver(UINT when, UINT directions)
{
    if (when > NULLNODRIVER_LOST)
        return;
    Update([when, directions](NullSettings& settings) {
        settings.noDriver = when;
        settings.noDriverDirections = directions & NULLDIR_BOTH;
    });
}

BOOL NullDevice_RefuseFormat(UINT directions, WORD tag, DWORD rate, WORD bits, WORD channels, MMRESULT answer)
{
    if (answer == MMSYSERR_NOERROR || (directions & NULLDIR_BOTH) == 0)
        return FALSE;
    BOOL added = FALSE;
    Update([&](NullSettings& settings) {
        if (settings.rules.size() >= NULLDEVICE_MAX_RULES)
            return;
        settings.rules.push_back({directions & NULLDIR_BOTH, tag, rate, bits, channels, answer});
        added = TRUE;
    });
    return added;
}

void NullDevice_SetInputSignal(UINT signal, DWORD frequency)
{
    if (signal > NULLSIGNAL_TONE || (signal == NULLSIGNAL_TONE && frequency == 0))
        return;
    Update([signal, frequency](NullSettings& settings) {
        settings.signal = signal;
        if (signal == NULLSIGNAL_TONE)
            settings.frequency = frequency;
    });
}

void NullDevice_HideSystemDevices(BOOL hide)
{
    SetSystemDevicesHidden(hide != FALSE);
    InvalidateDeviceList();
}

BOOL NullDevice_Configure(const char* script)
{
    bool parsed = false;
    Update([&](NullSettings& settings) { parsed = ParseNullScript(script, settings); });
    return parsed ? TRUE : FALSE;
}

UINT NullDevice_GetOpenCount()
{
    UINT count = 0;
    for (const auto& stream : AllStreams())
        if (stream->Device().backend == Backend::Null)
            ++count;
    return count;
}

UINT NullDevice_GetAttemptCount()
{
    return static_cast<UINT>(NullAttempts().size());
}

BOOL NullDevice_GetAttempt(UINT index, NULLDEVICEATTEMPT* attempt)
{
    const std::vector<NULLDEVICEATTEMPT> attempts = NullAttempts();
    if (attempt == nullptr || index >= attempts.size())
        return FALSE;
    *attempt = attempts[index];
    return TRUE;
}

void NullDevice_ClearAttempts()
{
    ClearNullAttempts();
}

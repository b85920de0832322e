// A device named by its id, WAVE_MAPPER or an open handle, as the caps and
// volume calls take it.
#pragma once

#include "DeviceList.h"

#include <algorithm>
#include <cstring>

namespace mme {

bool DeviceFromIdOrHandle(UINT_PTR idOrHandle, bool output, DeviceEntry& device);

// The fields both caps records share, filled from the device list and copied
// out up to the size the caller gave. Extra fills what only one kind has.
template <class Caps, class Extra>
MMRESULT FillDeviceCaps(UINT_PTR deviceId, bool output, Caps* caps, UINT capsSize, Extra extra)
{
    if (caps == nullptr)
        return MMSYSERR_INVALPARAM;
    DeviceEntry device;
    if (!DeviceFromIdOrHandle(deviceId, output, device))
        return MMSYSERR_BADDEVICEID;
    Caps filled{};
    filled.wMid = MM_UNMAPPED;
    filled.wPid = MM_PID_UNMAPPED;
    filled.vDriverVersion = 0x0100;
    device.name.copy(filled.szPname, MAXPNAMELEN - 1);
    filled.dwFormats = device.formats;
    filled.wChannels = device.channels;
    extra(filled, device);
    std::memcpy(caps, &filled, std::min<std::size_t>(capsSize, sizeof(filled)));
    return MMSYSERR_NOERROR;
}

} // namespace mme

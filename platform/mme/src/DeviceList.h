// The devices of each direction: ALSA's PCMs that open, then the null device.
#pragma once

#include "win32/mmeapi.h"

#include <memory>
#include <string>
#include <vector>

namespace mme {

enum class Backend { Alsa, Null };

struct DeviceEntry {
    Backend backend = Backend::Null;
    std::string name;   // as the caps show it, at most MAXPNAMELEN - 1 characters
    std::string pcm;    // the ALSA PCM to open
    DWORD formats = 0;  // WAVE_FORMAT_* bits of the caps
    WORD channels = 0;
    DWORD support = 0;  // WAVECAPS_* bits (output)
};

using DeviceSnapshot = std::shared_ptr<const std::vector<DeviceEntry>>;

// Built on first use and again after InvalidateDeviceList.
DeviceSnapshot ListDevices(bool output);
// WAVE_MAPPER names the first device. False for an id past the last device.
bool FindDevice(UINT deviceId, bool output, DeviceEntry& entry);
void InvalidateDeviceList();

DeviceEntry NullDeviceEntry(bool output);

} // namespace mme

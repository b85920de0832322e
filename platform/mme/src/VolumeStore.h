// The volume of each output device, kept by the device's PCM name.
#pragma once

#include "win32/types.h"

#include <string>

namespace mme {

// 0xFFFFFFFF (both channels at full level) until set.
DWORD GetDeviceVolume(const std::string& device);
void SetDeviceVolume(const std::string& device, DWORD volume);

} // namespace mme

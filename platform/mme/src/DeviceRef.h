// A device named by its id, WAVE_MAPPER or an open handle, as the caps and
// volume calls take it.
#pragma once

#include "DeviceList.h"

namespace mme {

bool DeviceFromIdOrHandle(UINT_PTR idOrHandle, bool output, DeviceEntry& device);

} // namespace mme

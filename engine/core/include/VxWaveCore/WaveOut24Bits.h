// Process-wide switch that allows 24-bit wave output on the devices.
#pragma once

#include "VxWaveCore/Export.h"

// Non-zero allows 24-bit output.
VXWAVECORE_API void wvSetWaveOut24Bits(int allow);
// 1 when allowed, else 0.
VXWAVECORE_API int wvGetWaveOut24Bits();

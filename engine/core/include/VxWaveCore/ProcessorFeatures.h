// The one-time processor probe the outside-converter loader runs first.
#pragma once

#include "VxWaveCore/Export.h"

// Records and returns the MMX flag; leaves every user setting as it was.
VXWAVECORE_API int ProbeProcessorFeatures();
// The recorded MMX flag, 0 before the probe.
VXWAVECORE_API int ProcessorHasMmx();

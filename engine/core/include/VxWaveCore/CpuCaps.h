// Processor feature queries: 11 MMX, 13 SSE, 14 SSE2; other kinds answer 0.
#pragma once

#include "VxWaveCore/Export.h"

extern "C" {
VXWAVECORE_API int GetCPUCaps(int type);
VXWAVECORE_API int has3DNow();
}

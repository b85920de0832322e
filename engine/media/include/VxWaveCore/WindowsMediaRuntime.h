// The Windows Media runtime: present when the WMA decoders and encoders and
// the ASF container are there. Loaded once, on first use, and kept.
#pragma once

#include "VxWaveCore/Export.h"

// 1 when the runtime is loaded or loads now.
VXWAVECORE_API int wvIsWMAAvailable();
VXWAVECORE_API int LoadWindowsMediaRuntime();
VXWAVECORE_API int IsWindowsMediaRuntimeLoaded();
// Forgets the loaded runtime; 1.
VXWAVECORE_API int ClearWindowsMediaRuntime();

// Which wave formats the engine and the program accept, for files and devices.
#pragma once

#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"
#include "win32/types.h"

// Families of formats a caller is willing to take.
enum : DWORD {
    WPFORMAT_PCM = 1,
    WPFORMAT_IEEE_FLOAT = 2,
    WPFORMAT_EXTENSIBLE = 4,
    WPFORMAT_ADPCM = 8,
};

// 1 when the format belongs to one of the families in flags. An extensible
// format is read as a WAVEFORMATEXTENSIBLE (cbSize must cover the extension)
// and must hold 8, 16 or 24-bit PCM of 1 or 2 channels at a supported rate;
// with rewrite its tag becomes WAVE_FORMAT_PCM in place.
VXWAVECORE_API int wpIsThisWaveFormatAvailable(WAVEFORMATEX* format, DWORD flags, int rewrite);

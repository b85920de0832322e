// The fmt chunk's data as the wave writers store it.
#pragma once

#include <cstdint>

#include "win32/mmreg.h"

// 16 bytes for PCM and IEEE float, else the whole WAVEFORMATEX with its
// cbSize extra bytes behind it.
inline std::uint32_t FormatBlockSize(const WAVEFORMATEX& format)
{
    if (format.wFormatTag == WAVE_FORMAT_PCM || format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT)
        return sizeof(PCMWAVEFORMAT);
    return sizeof(WAVEFORMATEX) + format.cbSize;
}

// A caller's wave format reduced to what a device needs to run it.
#pragma once

#include "win32/mmreg.h"
#include "win32/types.h"

namespace mme {

struct SampleFormat {
    WORD tag = 0;           // the record's own tag
    bool isFloat = false;
    WORD bits = 0;          // container bits per sample
    WORD validBits = 0;     // significant bits, at most bits
    WORD channels = 0;
    DWORD rate = 0;
    WORD blockAlign = 0;    // bytes per frame
};

// PCM of 8, 16, 24 or 32 bits and IEEE float of 32 or 64 bits, plain or
// WAVE_FORMAT_EXTENSIBLE (cbSize >= 22, PCM or float sub-format), 1 to 32
// channels, 1 Hz to 4 MHz, and a block align that matches. False otherwise.
bool ParseWaveFormat(const WAVEFORMATEX& format, SampleFormat& parsed);

// The caller's record: 18 bytes, or for WAVE_FORMAT_EXTENSIBLE 18 + cbSize
// but never more than the extensible record; what it lacks is zeroed.
WAVEFORMATEXTENSIBLE CopyWaveFormat(const WAVEFORMATEX& format);

} // namespace mme

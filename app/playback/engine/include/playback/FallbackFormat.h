// The formats the controller tries when a device refuses the one asked for.
#pragma once

#include "win32/mmreg.h"

enum FallbackFormatKind : int {
    kFallbackCdStereo = 0,      // min(output rate, 44100), 16 bits, stereo
    kFallbackFloatStereo = 1,   // output rate, 32-bit float, stereo
    kFallbackOutput = 2,        // by rate code at the output bits; codes 8.. mono
    kFallbackInput = 3,         // by rate code at the input bits and channels
    kFallbackInputWide = 4,     // input rate, 32 bits, input channels
    kFallbackInputMono16 = 5,   // input rate, 16 bits, mono
};

// Rate code 0 is the rate setting of the kind's side.
inline constexpr int kFallbackCountQuery = -1;

// Fills format (18 bytes; may be null for the count, PCM unless float) from the device settings. Code
// kFallbackCountQuery fills no rate and answers how many codes the kind has
// (16 for output, 14 for input); every other call answers 0.
int MakeFallbackFormat(WAVEFORMATEX* format, int code, int kind);

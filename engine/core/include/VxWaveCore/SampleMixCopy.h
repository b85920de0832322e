// Copy, merge and level functions of the playback and recording engine.
#pragma once

#include "VxWaveCore/Export.h"

// Adds bytes / 4 floats of the source into the destination, only for 4-byte
// samples with `enable` set; otherwise does nothing.
VXWAVECORE_API void MergeMemory(int bytesPerSample, unsigned char* destination, const unsigned char* source,
                                int enable, int bytes);

// destination += source x gain / 2^28 over frames x channels integer samples
// of 8, 16, 24 or 32 bits, saturating at the width's limits.
VXWAVECORE_API void FaderAndMergeMemory(int bits, int frames, char* destination, const char* source, int gain,
                                        int channels);

// Interleaves two mono buffers of 8, 16, 24 or 32-bit samples.
VXWAVECORE_API void LDataRDataAndCopyMemory(int bits, char* destination, const char* left, const char* right,
                                            int frames);

// Copies channel `channel` (from 0) of an interleaved buffer of 8, 16, 24, 32
// or 64-bit samples into a mono buffer.
VXWAVECORE_API void OneChannelCopyMemory(int channel, int channelCount, int bits, char* destination,
                                         const char* source, int frames);

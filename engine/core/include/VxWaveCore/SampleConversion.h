// Sample-level converters between integer PCM and the two float conventions:
// normalised floats (1.0 is full scale) and integer-scaled floats (the value
// of a 32-bit integer sample, 2^31 is full scale). Integer samples are
// little-endian, 8-bit ones unsigned around 128, 24-bit ones in three bytes;
// stereo is interleaved left, right unless two channel buffers are given.
// Callers size the buffers; nothing here allocates.
#pragma once

#include "VxWaveCore/Export.h"

// Interleaved PCM to interleaved PCM, 1 or 2 channels of 8, 16, 24 or 32 bits
// on each side; a 32-bit side with its float flag set holds integer-scaled
// floats. Returns the bytes written (0 for unsupported formats). The
// destination may be the source itself when its frames are no wider.
VXWAVECORE_API int ChangeBitSizeAndChannels(unsigned char* destination, int destinationChannels, int destinationBits,
                                            int destinationFloat, const unsigned char* source, int sourceChannels,
                                            int sourceBits, int sourceFloat, int frames);

// Interleaved integers to two normalised planes (a mono source fills both);
// with the flag set every frame passes through the input fader and pan.
VXWAVECORE_API void ChangeIntToAsioFloat(float* left, float* right, const unsigned char* source, int sourceChannels,
                                         int bits, int frames, int useInputFader);

// General form: a null sourceRight means an interleaved source, a null right
// output means interleaved float output (one value per frame when mono).
// A mono output from stereo is (left + right) x 0.5; two output buffers of a
// mono output both receive it.
VXWAVECORE_API void ChangeIntToAsioFloat(float* left, float* right, int outputChannels,
                                         const unsigned char* sourceLeft, const unsigned char* sourceRight,
                                         int sourceChannels, int bits, int frames);

// Two normalised planes to interleaved integers, truncating; a mono
// destination receives (left + right) x 0.5.
VXWAVECORE_API void ChangeAsioFloatToInt(unsigned char* destination, int destinationChannels, int bits,
                                         const float* left, const float* right, int frames);

// General form with the null conventions of the general ChangeIntToAsioFloat
// (on both sides); 16-bit results are rounded to nearest, other widths truncate.
VXWAVECORE_API void ChangeAsioFloatToInt(unsigned char* destinationLeft, unsigned char* destinationRight,
                                         int destinationChannels, int bits, const float* left, const float* right,
                                         int sourceChannels, int frames);

// Normalised planes to interleaved integer-scaled floats (x 2147483520.0,
// the largest float below 2^31).
VXWAVECORE_API void ChangeASIOFloatToFloat32(float* destination, const float* left, const float* right, int frames);
// Scales frames x channels normalised samples to integer-scaled floats; may work in place.
VXWAVECORE_API void ChangeASIOFloatToFloat32(float* destination, const float* source, int channels, int frames);

// Interleaves two float planes unchanged.
VXWAVECORE_API void ChangeASIOFloatToASIOFloatInterleave(float* destination, const float* left, const float* right,
                                                         int frames);

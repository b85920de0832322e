// PCM between the engine's float blocks and a driver's channel buffers, in
// every sample type a driver may present.
#pragma once

#include "asio/asiotypes.h"

class CDither;
class CFaderPan;
class CMixerVU;

// What the output conversion passes each frame through; any may be null.
struct AsioOutputStage {
    CFaderPan* trim = nullptr;
    CDither* dither = nullptr;
    CMixerVU* meter = nullptr;
    // One buffer length each: the processed samples for the spectrum.
    float* analyserLeft = nullptr;
    float* analyserRight = nullptr;
};

// Interleaved floats (one value per frame for one channel, pairs for two) to
// the two driver buffers; one channel plays on both. Unknown types write nothing.
void AsioProcessBlock(const float* block, void* left, void* right, int channels, int frames, ASIOSampleType type,
                      const AsioOutputStage& stage);

// The two input buffers to interleaved float pairs through the input fader,
// limited to full scale. Big-endian buffers are byte-reversed in place. DSD
// types store each frame's left and right byte instead.
void ConvertAsioInputToFloat(void* left, void* right, int frames, float* output, ASIOSampleType type,
                             CFaderPan* inputFader);

// Driver bytes of one sample (0 for an unknown type, 1 for the packed DSD types).
int AsioSampleBytes(ASIOSampleType type);
bool IsAsioFloatType(ASIOSampleType type);
bool IsAsioBigEndianType(ASIOSampleType type);
// Bits and float flag of the type; FALSE for a type that is not known (bits untouched).
int GetAsioSampleFormat(ASIOSampleType type, int* bits, int* isFloat);

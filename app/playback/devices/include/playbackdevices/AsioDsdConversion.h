// One-bit audio between the engine's blocks and a driver's channel buffers:
// natively in the DSD sample types, or packed into PCM samples with the
// alternating DSD-over-PCM markers.
#pragma once

#include "asio/asiotypes.h"

#include <cstddef>
#include <cstdint>

// The idle pattern as a byte of a block (first sample in the most significant
// bit): packed, it becomes each type's idle byte, and a low-bit-first file
// holds it as 0x69, the byte DSF writers pad with.
inline constexpr unsigned char kDsdIdleMsbFirst = 0x96;

bool IsAsioDsdType(ASIOSampleType type);
// A PCM type that can carry DSD-over-PCM (the integer types).
bool IsAsioDopType(ASIOSampleType type);
// The byte a driver's buffer of that type idles on: 0x69 low bit first,
// 0x96 otherwise (the same pattern in time order).
unsigned char AsioDsdIdleByte(ASIOSampleType type);
// A driver buffer of that type.
void FillAsioDsdSilence(void* buffer, std::size_t bytes, ASIOSampleType type);
// A block, before PackAsioSamples.
void FillAsioDsdBlockSilence(void* block, std::size_t bytes);

// DSD bytes of one channel per frame in a DSD-over-PCM type (1 or 2); 0 otherwise.
int AsioDopBytesPerFrame(ASIOSampleType type);
// One-bit samples one driver frame carries: 8 or 16 over PCM, 1 natively.
int AsioDsdBitsPerFrame(ASIOSampleType type);
// Bytes of a DSD block of that many frames: the engine's layout, planar,
// the left channel's part first.
std::size_t AsioDsdBlockBytes(long frames, int channels, ASIOSampleType type);
// Bytes the driver's buffers of that many frames hold.
std::size_t AsioDriverBufferBytes(long frames, int channels, ASIOSampleType type);

// The planar block (first sample of each byte in the most significant bit) to
// the two driver buffers. Over PCM every frame carries the marker the frame
// counter chooses (0x05 even, 0xFA odd); the counter then advances, across
// calls. One channel plays on both buffers. Unknown types write nothing.
void PackAsioSamples(const unsigned char* block, void* left, void* right, int channels, int frames,
                     ASIOSampleType type, std::uint64_t* dopFrames);

// Driver input to interleaved DSD bytes, first sample in the least
// significant bit: per step the left channel's byte(s), then the right's.
// Over PCM a step is a frame; natively it is one byte of each channel.
void UnpackAsioDsdInput(const unsigned char* left, const unsigned char* right, int steps, unsigned char* output,
                        ASIOSampleType type);

// The impulse data file "IrParam.dat": a header, an offset table and one
// record per impulse (frame count, rate, interleaved stereo floats).
// Integers are big-endian, samples little-endian IEEE floats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace impulsereverb {

constexpr char kIrDataFileName[] = "IrParam.dat";
constexpr char kIrHeader[] = "VxIrRevData 1.00";
constexpr int32_t kIrHeaderSize = 17;
constexpr int32_t kIrEntryCount = 24;
constexpr uint32_t kIrReadFailed = 0xFFFFFFFFu;

// The impulses' names, in file order: the source WAV of entry i is its name + ".wav".
extern const char* const kImpulseNames[kIrEntryCount];

// Frame count of entry index, or kIrReadFailed when the file is missing, has
// another header, or the entry's index, offset or frames lie outside it.
uint32_t GetIrFrameCount(const char* folder, int32_t index);
// Reads entry index into samples (2 x frames doubles, interleaved); nonzero
// when read. A rate of 0 counts as a damaged entry.
int32_t ReadIrSamples(const char* folder, int32_t index, uint32_t* rate, double* samples);

// Writes folder + "IrParam.dat" from the 24 source WAV files in folder
// (stereo 16- or 24-bit PCM). Stops at the first unusable source, leaving
// the entries not yet written at offset 0; false then.
bool BuildIrDataFile(const char* folder);

}  // namespace impulsereverb

// Layout of the peak files that let the views draw long waveforms without
// reading samples: a 44-byte header, a table of level offsets (coarsest
// first) and one block of per-channel maximum/minimum pairs per level.
#pragma once

#include <cstdint>

inline constexpr char kPeakFileMagic[] = "Quorlen Peak File4";
inline constexpr int kPeakMagicSize = 18;
inline constexpr int kPeakHeaderSize = 44;
inline constexpr int kPeakSmallestBlock = 256;
inline constexpr int kPeakLargestBlock = 16384;
inline constexpr int kPeakMaxLevels = 4;

// Header field offsets.
inline constexpr int kPeakTimeLowOffset = 18;
inline constexpr int kPeakTimeHighOffset = 22;
inline constexpr int kPeakLevelCountOffset = 26;
inline constexpr int kPeakRangeOffset = 40;

struct PeakLevels {
    int count = 0;          // 0 when the source is shorter than one smallest block
    std::int64_t largest = 0; // frames per entry of the coarsest level
};

// A level for every block of 256, 1024, 4096 and 16384 frames that is not
// longer than the source.
PeakLevels ComputePeakLevels(std::int64_t frames);

// Frames per entry of level index (0 the coarsest) of a file with the levels.
std::int64_t PeakLevelBlock(const PeakLevels& levels, int index);

// Upper bound of the size of a peak file for the frames (44 with no level).
std::int64_t PeakFileSize(std::int64_t frames, int channels);

// The largest frame count whose audio plus peak file fits into the budget.
std::int64_t FramesFittingWithPeakData(std::int64_t budget, int channels, int bits);

struct PeakPair {
    std::int16_t max;
    std::int16_t min;
};
inline constexpr PeakPair kEmptyPeakPair{-32768, 32767};

// Folds frames of 8 (unsigned), 16, 24 or 32-bit samples, scaled to 16 bits,
// into the pairs: each maximum rises to the largest sample of its channel,
// each minimum falls to the smallest. One or two channels; mono leaves the
// right pair untouched.
void ScanSampleMinMax(const void* samples, std::int64_t frames, int channels, int bits, PeakPair* left,
                      PeakPair* right);

// True when the builder and scanners take the format.
bool IsPeakFormatSupported(int channels, int bits);

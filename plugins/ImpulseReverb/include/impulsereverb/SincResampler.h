// Sample-rate conversion of a whole stereo impulse: a windowed sinc
// (four-term Blackman-Harris) read from a table of 1024 steps per input
// frame, and when converting up a one-pole low-pass at the input's Nyquist
// frequency.
#pragma once

#include <cstdint>
#include <vector>

namespace impulsereverb {

// Zero crossings of the kernel for an output rate.
int32_t GetSincZeroCrossings(int32_t outputRate);

// Converts frames of interleaved input at inputRate into output (interleaved,
// resized here) at outputRate; returns floor(outputRate x frames / inputRate),
// 0 when a rate is 0 or the ratio exceeds 20.
uint32_t ResampleBuffer(const double* input, std::vector<double>* output, uint32_t frames, uint32_t inputRate,
                        uint32_t outputRate, int32_t channels);

}  // namespace impulsereverb

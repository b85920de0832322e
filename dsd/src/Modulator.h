// The one-bit modulator of the PCM to DSD direction and its bit packing.
#pragma once

#include <array>
#include <cstddef>

namespace vxdsd {

// The seventh-order loop's feed-forward (a) and feedback (b) vectors.
struct ModulatorCoefficients {
    std::array<double, 8> a{};
    std::array<double, 8> b{};
};

// Noise zeros at 0.95, 0.74 and 0.42 of pi / k (k: the conversion's phase
// count, 64 when that is 1), seven poles at 0.85.
ModulatorCoefficients MakeModulatorCoefficients(int phaseCount);

// Eight doubles of loop state per channel, s[0] the newest.
using ModulatorState = std::array<double, 8>;

// Writes ceil(len / 8) bytes to out[0], out[step], ...; the first sample of
// each group of eight goes to bit 7 (a partial last group has zero bits after
// its samples). secondOrder selects the plain second-order loop instead of
// the seventh-order one.
void ModulateMSB(const ModulatorCoefficients& c, ModulatorState& state, const float* in, unsigned char* out,
                 std::size_t len, std::size_t step, bool secondOrder);
// The same with the first sample of each group in bit 0; always the seventh-order loop.
void ModulateLSB(const ModulatorCoefficients& c, ModulatorState& state, const float* in, unsigned char* out,
                 std::size_t len, std::size_t step);

} // namespace vxdsd

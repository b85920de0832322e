// The interpolator's inner products, for a batch of output frames: output k
// takes kernel row rows[k] against `count` frames from starts[k] of the left
// channel (and of the right one unless it is null). Built for AVX-512, AVX2
// and the x86-64 baseline and chosen once for the processor. count is a
// multiple of 32 for the integer form and of 16 for the float form; rows and
// frames may be unaligned.
#pragma once

#include <cstdint>
#include <vector>

namespace rateconv {

// Integer form: Q14 kernel times 16-bit frames. Each pair of products (at
// most 2^30) is rounded and shifted right by 6 before it is added, so the sum
// stays inside 32 bits for any input as long as the row's coefficients add
// up to less than 256 in magnitude (ours: below 8).
using DotQ14 = void (*)(const std::int16_t* const* rows, const std::uint32_t* starts, int outputs, int count,
                        const std::int16_t* left, const std::int16_t* right, std::int32_t* outLeft,
                        std::int32_t* outRight);

using DotFloat = void (*)(const float* const* rows, const std::uint32_t* starts, int outputs, int count,
                          const float* left, const float* right, float* outLeft, float* outRight);

// Every form this processor runs, widest first.
std::vector<DotQ14> AvailableDotQ14();
std::vector<DotFloat> AvailableDotFloat();

// The widest of each.
DotQ14 SelectDotQ14();
DotFloat SelectDotFloat();

}  // namespace rateconv

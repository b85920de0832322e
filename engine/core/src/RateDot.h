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

// A group of kGroupOutputs output frames at once, lane n for output n:
// column t of `columns` (kGroupOutputs floats) weighs frame starts[i] + t
// of `left` (and of `right` unless it is null) for every output, t < width.
// One or two instances of the group (the same columns at two starts) share
// each column's load; the frames are read one at a time for the whole group,
// so the products need no horizontal sums and no unaligned loads.
inline constexpr int kGroupOutputs = 16;
using GroupDotFloat = void (*)(const float* columns, int width, int instances, const std::uint32_t* starts,
                               const float* left, const float* right, float* const* outLeft,
                               float* const* outRight);

// Every form this processor runs, widest first.
std::vector<DotQ14> AvailableDotQ14();
std::vector<DotFloat> AvailableDotFloat();
std::vector<GroupDotFloat> AvailableGroupDotFloat();

// The widest of each.
DotQ14 SelectDotQ14();
DotFloat SelectDotFloat();
GroupDotFloat SelectGroupDotFloat();

}  // namespace rateconv

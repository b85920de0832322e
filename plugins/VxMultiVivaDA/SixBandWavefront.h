// The six-band equaliser's active sections in series over one block, run as
// a wavefront: band k takes sample t - k at step t, so the bands' recursions
// do not wait on each other. A two-channel SSE2 form for any processor and a
// form with two bands to an AVX register where the processor has it; both
// give the samples of sample-by-sample processing, bit for bit.
#pragma once

#include <emmintrin.h>

#include <cstdint>

namespace sixband {

// One direct form I section for the left and the right channel side by side
// (left in the lower half): coefficients and the last two inputs and outputs.
// Each output, summed with the fresh terms last (the inputs a step brings),
// is stored in the block's type and fed back as stored; outputs that are not
// finite or below 2^-40 in magnitude (denormals included) become 0.
struct Pair {
  __m128d b0, b1, b2, a1, a2;
  __m128d x1, x2, y1, y2;
};

// The flush test is made on the double sum before it is stored: for float
// blocks these bounds keep exactly the sums whose float value is finite and
// at least 2^-40 in magnitude (rounding to nearest, ties to even), so the test
// runs beside the conversion instead of after it.
template <class T>
struct KeepRange {
  static constexpr double from = 0x1p-40, below = __builtin_inf();
};
template <>
struct KeepRange<float> {
  static constexpr double from = 0x1p-40 - 0x1p-65, below = 0x1.ffffffp127;
};

// Runs bands (0..6) sections over both channels of work in place and leaves
// their history in pairs.
void RunBands(Pair* pairs, int32_t bands, float* const* work, int32_t count);
void RunBands(Pair* pairs, int32_t bands, double* const* work, int32_t count);

// For tests: whether the AVX form may be used (it is, where the processor has it).
void AllowAvxBands(bool allowed);
bool AvxBandsAvailable();

namespace detail {
bool UseAvxBands();
void RunBandsAvx(Pair* pairs, int32_t bands, float* const* work, int32_t count);
void RunBandsAvx(Pair* pairs, int32_t bands, double* const* work, int32_t count);
}  // namespace detail

}  // namespace sixband

// The filter tables of the cubic-spline wavelet transform, as single floats.
#pragma once

#include <array>

namespace spline {

// p(k) for |k| = 0..5 (symmetric).
extern const std::array<float, 6> kPrefilter;
// g(2 + k) = g(2 - k) = kLowPass[k], k = 0..20: g(n) for n = -18..22.
extern const std::array<float, 21> kLowPass;
// h(5 + k) = h(5 - k) = kHighPass[k], k = 0..20: h(n) for n = -15..25.
extern const std::array<float, 21> kHighPass;
// s(n), n = 0..4.
extern const std::array<float, 5> kSynthesisLow;
// t(n), n = 0..10.
extern const std::array<float, 11> kSynthesisHigh;
// b(n), n = 1..3.
extern const std::array<float, 3> kReconstruction;

// The same tables laid out by tap: g(n) at [n + 18], h(n) at [n + 15].
const std::array<float, 41>& LowPassTaps();
const std::array<float, 41>& HighPassTaps();
// p(k) at [k + 5].
const std::array<float, 11>& PrefilterTaps();

} // namespace spline

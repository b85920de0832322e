// The largest magnitude of a run of samples and a peak so far, four or two
// lanes at a time; the same result as taking std::max (peak, |x|) sample by
// sample, so a NaN sample is passed over.
#pragma once

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace framework {

// max (v, acc) keeps acc unless v > acc, as std::max (acc, v) does.
inline float PeakOf(const float* x, int32_t n, float peak) {
  const __m128 sign = _mm_set1_ps(-0.0f);
  __m128 acc = _mm_set1_ps(peak);
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) acc = _mm_max_ps(_mm_andnot_ps(sign, _mm_loadu_ps(x + i)), acc);
  float lanes[4];
  _mm_storeu_ps(lanes, acc);
  for (float v : lanes) peak = std::max(peak, v);
  for (; i < n; ++i) peak = std::max(peak, std::fabs(x[i]));
  return peak;
}

inline double PeakOf(const double* x, int32_t n, double peak) {
  const __m128d sign = _mm_set1_pd(-0.0);
  __m128d acc = _mm_set1_pd(peak);
  int32_t i = 0;
  for (; i + 2 <= n; i += 2) acc = _mm_max_pd(_mm_andnot_pd(sign, _mm_loadu_pd(x + i)), acc);
  double lanes[2];
  _mm_storeu_pd(lanes, acc);
  for (double v : lanes) peak = std::max(peak, v);
  for (; i < n; ++i) peak = std::max(peak, std::fabs(x[i]));
  return peak;
}

}  // namespace framework

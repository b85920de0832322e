// Runs a chain of second-order sections over a stereo block, sample by
// sample, both channels side by side in one register, so that the
// recursions of the sections overlap instead of waiting on each other.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <limits>
#include <type_traits>

#include "ButterworthDesign.h"

namespace eightband {

// Last two inputs and outputs of one section, left and right.
struct SectionHistory {
  double x1[2] = {0, 0}, x2[2] = {0, 0}, y1[2] = {0, 0}, y2[2] = {0, 0};
};

struct CascadeEntry {
  const FilterSection* section;
  SectionHistory* history;
  // The last offset added per channel (+-1e-8, its sign flips every
  // sample), or null for a section that adds none.
  double* offset;
  // Band sections flush outputs below 2^-40 and what is not a normal number
  // to 0; the others turn only what is not a number into 0.
  bool flushTiny;
  // In the float path a band section's output is stored as a float.
  bool roundToFloat;
};

constexpr int32_t kMaxCascade = 12;

template <class T>
void RunCascade(const CascadeEntry* entries, int32_t count, T* left, T* right, int32_t frames) {
  if (count <= 0 || frames <= 0) return;
  struct Live {
    __m128d b0, b1, b2, a1, a2, x1, x2, y1, y2, offset, lo, hi;
    bool round;
  } live[kMaxCascade];
  const __m128d sign = _mm_set1_pd(-0.0);
  for (int32_t s = 0; s < count; ++s) {
    const CascadeEntry& e = entries[s];
    const FilterSection& c = *e.section;
    const SectionHistory& h = *e.history;
    live[s] = {_mm_set1_pd(c.b0),
               _mm_set1_pd(c.b1),
               _mm_set1_pd(c.b2),
               _mm_set1_pd(c.a1),
               _mm_set1_pd(c.a2),
               _mm_loadu_pd(h.x1),
               _mm_loadu_pd(h.x2),
               _mm_loadu_pd(h.y1),
               _mm_loadu_pd(h.y2),
               e.offset != nullptr ? _mm_loadu_pd(e.offset) : _mm_setzero_pd(),
               _mm_set1_pd(e.flushTiny ? 0x1p-40 : 0.0),
               _mm_set1_pd(e.flushTiny ? std::numeric_limits<double>::max() : std::numeric_limits<double>::infinity()),
               std::is_same_v<T, float> && e.roundToFloat};
  }
  for (int32_t i = 0; i < frames; ++i) {
    __m128d v = _mm_set_pd(static_cast<double>(right[i]), static_cast<double>(left[i]));
    for (int32_t s = 0; s < count; ++s) {
      Live& p = live[s];
      __m128d y = _mm_sub_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(p.b0, v), _mm_mul_pd(p.b1, p.x1)),
                                        _mm_sub_pd(_mm_mul_pd(p.b2, p.x2), _mm_mul_pd(p.a2, p.y2))),
                             _mm_mul_pd(p.a1, p.y1));
      // A zero offset turns into -0, which adds nothing.
      p.offset = _mm_xor_pd(p.offset, sign);
      y = _mm_add_pd(y, p.offset);
      if (p.round) y = _mm_cvtps_pd(_mm_cvtpd_ps(y));
      const __m128d magnitude = _mm_andnot_pd(sign, y);
      y = _mm_and_pd(y, _mm_and_pd(_mm_cmpge_pd(magnitude, p.lo), _mm_cmple_pd(magnitude, p.hi)));
      p.x2 = p.x1;
      p.x1 = v;
      p.y2 = p.y1;
      p.y1 = y;
      v = y;
    }
    double lr[2];
    _mm_storeu_pd(lr, v);
    left[i] = static_cast<T>(lr[0]);
    right[i] = static_cast<T>(lr[1]);
  }
  for (int32_t s = 0; s < count; ++s) {
    const CascadeEntry& e = entries[s];
    SectionHistory& h = *e.history;
    _mm_storeu_pd(h.x1, live[s].x1);
    _mm_storeu_pd(h.x2, live[s].x2);
    _mm_storeu_pd(h.y1, live[s].y1);
    _mm_storeu_pd(h.y2, live[s].y2);
    if (e.offset != nullptr) _mm_storeu_pd(e.offset, live[s].offset);
  }
}

}  // namespace eightband

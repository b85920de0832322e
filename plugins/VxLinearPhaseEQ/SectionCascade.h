// Runs a chain of second-order sections over a stereo block, both channels
// side by side in one register. Section s works on sample t - s in step t,
// so within a step no section waits for another, only for its own state;
// each section is in transposed direct form, two state values per channel.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <limits>
#include <type_traits>

#include "ButterworthDesign.h"

namespace eightband {

// The two state values of one section, left and right.
struct SectionHistory {
  double s1[2] = {0, 0}, s2[2] = {0, 0};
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
constexpr int32_t kPassSections = 6;

namespace detail {

struct LiveSection {
  __m128d b0, b1, b2, a1, a2;
  bool flush, round;
};

// K sections of the chain in one pass over the block, their state in
// registers; section s works on sample t - s in step t, so within a step no
// section waits for another, only for its own state.
// Only the pass's first section may add an offset.
template <int K, bool Offset, class T>
void RunPass(const LiveSection* live, SectionHistory* const* history, double* offset, T* left, T* right,
             int32_t frames) {
  const __m128d sign = _mm_set1_pd(-0.0);
  const __m128d tiny = _mm_set1_pd(0x1p-40);
  const __m128d largest = _mm_set1_pd(std::numeric_limits<double>::max());
  __m128d s1[K], s2[K], pipe[K];
  __m128d off = Offset ? _mm_loadu_pd(offset) : _mm_setzero_pd();
  for (int s = 0; s < K; ++s) {
    s1[s] = _mm_loadu_pd(history[s]->s1);
    s2[s] = _mm_loadu_pd(history[s]->s2);
    pipe[s] = _mm_setzero_pd();
  }
  auto step = [&](int s, __m128d x) {
    const LiveSection& p = live[s];
    __m128d y = _mm_add_pd(_mm_mul_pd(p.b0, x), s1[s]);
    if (Offset && s == 0) {
      off = _mm_xor_pd(off, sign);
      y = _mm_add_pd(y, off);
    }
    if (p.round) y = _mm_cvtps_pd(_mm_cvtpd_ps(y));
    if (p.flush) {
      const __m128d magnitude = _mm_andnot_pd(sign, y);
      y = _mm_and_pd(y, _mm_and_pd(_mm_cmpge_pd(magnitude, tiny), _mm_cmple_pd(magnitude, largest)));
    } else {
      y = _mm_and_pd(y, _mm_cmpord_pd(y, y));
    }
    // What is stored feeds the recursion.
    s1[s] = _mm_add_pd(_mm_sub_pd(_mm_mul_pd(p.b1, x), _mm_mul_pd(p.a1, y)), s2[s]);
    s2[s] = _mm_sub_pd(_mm_mul_pd(p.b2, x), _mm_mul_pd(p.a2, y));
    return y;
  };
  auto iterate = [&](int32_t t, auto guarded) {
    for (int s = K - 1; s >= 0; --s) {
      const int32_t n = t - s;
      if constexpr (decltype(guarded)::value)
        if (n < 0 || n >= frames) continue;
      const __m128d x = s == 0 ? _mm_set_pd(static_cast<double>(right[n]), static_cast<double>(left[n])) : pipe[s];
      const __m128d y = step(s, x);
      if (s != K - 1) {
        pipe[s + 1] = y;
        continue;
      }
      double lr[2];
      _mm_storeu_pd(lr, y);
      left[n] = static_cast<T>(lr[0]);
      right[n] = static_cast<T>(lr[1]);
    }
  };
  const int32_t total = frames + K - 1;
  int32_t t = 0;
  for (; t < K - 1; ++t) iterate(t, std::true_type{});
  for (; t < frames; ++t) iterate(t, std::false_type{});
  for (; t < total; ++t) iterate(t, std::true_type{});
  for (int s = 0; s < K; ++s) {
    _mm_storeu_pd(history[s]->s1, s1[s]);
    _mm_storeu_pd(history[s]->s2, s2[s]);
  }
  if (Offset) _mm_storeu_pd(offset, off);
}

template <int K, class T>
void RunPassOf(bool offset, const LiveSection* live, SectionHistory* const* history, double* off, T* left, T* right,
               int32_t frames) {
  if (offset)
    RunPass<K, true>(live, history, off, left, right, frames);
  else
    RunPass<K, false>(live, history, off, left, right, frames);
}

}  // namespace detail

// The chain in passes of up to six sections; a section that adds an
// offset starts a pass.
template <class T>
void RunCascade(const CascadeEntry* entries, int32_t count, T* left, T* right, int32_t frames) {
  if (frames <= 0) return;
  for (int32_t first = 0; first < count;) {
    int32_t k = 1;
    while (k < kPassSections && first + k < count && entries[first + k].offset == nullptr) ++k;
    detail::LiveSection live[kPassSections];
    SectionHistory* history[kPassSections];
    for (int32_t s = 0; s < k; ++s) {
      const CascadeEntry& e = entries[first + s];
      const FilterSection& c = *e.section;
      live[s] = {_mm_set1_pd(c.b0), _mm_set1_pd(c.b1), _mm_set1_pd(c.b2), _mm_set1_pd(c.a1),
                 _mm_set1_pd(c.a2), e.flushTiny,       std::is_same_v<T, float> && e.roundToFloat};
      history[s] = e.history;
    }
    double* offset = entries[first].offset;
    const bool adds = offset != nullptr;
    switch (k) {
      case 1: detail::RunPassOf<1>(adds, live, history, offset, left, right, frames); break;
      case 2: detail::RunPassOf<2>(adds, live, history, offset, left, right, frames); break;
      case 3: detail::RunPassOf<3>(adds, live, history, offset, left, right, frames); break;
      case 4: detail::RunPassOf<4>(adds, live, history, offset, left, right, frames); break;
      case 5: detail::RunPassOf<5>(adds, live, history, offset, left, right, frames); break;
      default: detail::RunPassOf<6>(adds, live, history, offset, left, right, frames); break;
    }
    first += k;
  }
}

}  // namespace eightband

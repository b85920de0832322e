// Runs a chain of second-order sections over a stereo block, both channels
// side by side in one register. Section s works on sample t - s in step t,
// so within a step no section waits for another, only for its own state;
// each section is in transposed direct form, two state values per channel.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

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

namespace detail {

// One section as the AVX2 and FMA path takes it.
struct CascadeSection {
  double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  bool flush = false, round = false;
  SectionHistory* history = nullptr;
  double* offset = nullptr;
};
void RunCascadeAvx2(const CascadeSection* sections, int32_t count, float* left, float* right, int32_t frames);
void RunCascadeAvx2(const CascadeSection* sections, int32_t count, double* left, double* right, int32_t frames);

// Whether the chain runs two sections per register: the processor has AVX2
// and FMA, and the portable path has not been asked for.
bool UseAvx2Cascade();

struct LiveSection {
  __m128d b0, b1, b2, a1, a2;
  bool flush, round;
};

// K sections of the chain in one pass over the block. Section s works on
// sample t - s in step t, so within a step no section waits for another,
// only for its own state; the longer the pass, the more of them overlap.
template <int K, class T>
void RunPass(const LiveSection* live, SectionHistory* const* history, double* const* offset, T* left, T* right,
             int32_t frames) {
  const __m128d sign = _mm_set1_pd(-0.0);
  const __m128d tiny = _mm_set1_pd(0x1p-40);
  const __m128d largest = _mm_set1_pd(std::numeric_limits<double>::max());
  __m128d s1[K], s2[K], off[K], pipe[K];
  for (int s = 0; s < K; ++s) {
    s1[s] = _mm_loadu_pd(history[s]->s1);
    s2[s] = _mm_loadu_pd(history[s]->s2);
    off[s] = offset[s] != nullptr ? _mm_loadu_pd(offset[s]) : _mm_setzero_pd();
    pipe[s] = _mm_setzero_pd();
  }
  auto step = [&](int s, __m128d x) {
    const LiveSection& p = live[s];
    __m128d y = _mm_add_pd(_mm_mul_pd(p.b0, x), s1[s]);
    if (offset[s] != nullptr) {
      off[s] = _mm_xor_pd(off[s], sign);
      y = _mm_add_pd(y, off[s]);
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
    if (offset[s] != nullptr) _mm_storeu_pd(offset[s], off[s]);
  }
}

template <class T, int... K>
void RunPassOf(int k, const LiveSection* live, SectionHistory* const* history, double* const* offset, T* left,
               T* right, int32_t frames, std::integer_sequence<int, K...>) {
  ((k == K + 1 ? RunPass<K + 1>(live, history, offset, left, right, frames) : void()), ...);
}

}  // namespace detail

// For tests: false keeps the chain on the portable path on any processor.
void AllowAvx2Cascade(bool allowed);

// The whole chain in one pass.
template <class T>
void RunCascade(const CascadeEntry* entries, int32_t count, T* left, T* right, int32_t frames) {
  if (frames <= 0 || count <= 0 || count > kMaxCascade) return;
  if (detail::UseAvx2Cascade()) {
    detail::CascadeSection sections[kMaxCascade];
    for (int32_t s = 0; s < count; ++s) {
      const CascadeEntry& e = entries[s];
      const FilterSection& c = *e.section;
      sections[s] = {c.b0,         c.b1, c.b2, c.a1, c.a2, e.flushTiny, std::is_same_v<T, float> && e.roundToFloat,
                     e.history, e.offset};
    }
    detail::RunCascadeAvx2(sections, count, left, right, frames);
    return;
  }
  detail::LiveSection live[kMaxCascade];
  SectionHistory* history[kMaxCascade];
  double* offset[kMaxCascade];
  for (int32_t s = 0; s < count; ++s) {
    const CascadeEntry& e = entries[s];
    const FilterSection& c = *e.section;
    live[s] = {_mm_set1_pd(c.b0), _mm_set1_pd(c.b1), _mm_set1_pd(c.b2), _mm_set1_pd(c.a1),
               _mm_set1_pd(c.a2), e.flushTiny,       std::is_same_v<T, float> && e.roundToFloat};
    history[s] = e.history;
    offset[s] = e.offset;
  }
  detail::RunPassOf(count, live, history, offset, left, right, frames, std::make_integer_sequence<int, kMaxCascade>{});
}

}  // namespace eightband

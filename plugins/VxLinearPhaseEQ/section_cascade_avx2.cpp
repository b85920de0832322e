// The section chain on processors with AVX2 and FMA: two sections per
// register, each with its left and right channel. Pair j holds sections 2j
// (low half) and 2j + 1 (high half); in step t section s works on sample
// t - s, so the high half takes what the low half gave one step before and
// the low half what the previous pair's high half gave. This file is built
// with those instructions enabled, so all of it has internal linkage but the
// two entry points, and it calls nothing inline that other files share.
#include <immintrin.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "SectionCascade.h"

namespace eightband::detail {
namespace {

struct LivePair {
  __m256d b0, b1, b2, a1, a2;
  __m256d flush, round, offset;  // lane masks
  __m256d flip;                  // the sign bit in the lanes that add an offset
  __m256d index;                 // each lane's section number
  // What the masks come to, so that a pair does only the work its sections have.
  bool anyOffset, anyRound, allRound, allFlush, noFlush;
};

__m256d Pair(const double* low, const double* high) {
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(low)), _mm_loadu_pd(high), 1);
}

void Store(double* low, double* high, __m256d v) {
  _mm_storeu_pd(low, _mm256_castpd256_pd128(v));
  _mm_storeu_pd(high, _mm256_extractf128_pd(v, 1));
}

__m256d Mask(bool low, bool high) {
  return _mm256_castsi256_pd(_mm256_set_epi64x(high ? -1 : 0, high ? -1 : 0, low ? -1 : 0, low ? -1 : 0));
}

template <int P, class T>
void RunPairs(const LivePair* live, double* const* s1Of, double* const* s2Of, double* const* offOf, int32_t count,
              T* left, T* right, int32_t frames) {
  const __m256d sign = _mm256_set1_pd(-0.0);
  const __m256d tiny = _mm256_set1_pd(0x1p-40);
  const __m256d largest = _mm256_set1_pd(std::numeric_limits<double>::max());
  __m256d s1[P], s2[P], off[P], y[P];
  for (int j = 0; j < P; ++j) {
    s1[j] = Pair(s1Of[2 * j], s1Of[2 * j + 1]);
    s2[j] = Pair(s2Of[2 * j], s2Of[2 * j + 1]);
    // A section without an offset adds -0.0, which leaves every value as it is.
    off[j] = _mm256_blendv_pd(sign, Pair(offOf[2 * j], offOf[2 * j + 1]), live[j].offset);
    y[j] = _mm256_setzero_pd();
  }
  const int32_t last = count - 1;  // the section whose output is the chain's
  const int32_t total = frames + last;
  for (int32_t t = 0; t < total; ++t) {
    // A section runs steps s .. s + frames - 1; only the ends need the test.
    const bool ends = t < last || t >= frames;
    const __m256d now = _mm256_set1_pd(static_cast<double>(t));
    const __m256d first = _mm256_set1_pd(static_cast<double>(t - frames));
    const __m128d in =
        t < frames ? _mm_set_pd(static_cast<double>(right[t]), static_cast<double>(left[t])) : _mm_setzero_pd();
    // Inputs of this step, from the outputs of the one before.
    __m256d x[P];
    x[0] = _mm256_insertf128_pd(_mm256_castpd128_pd256(in), _mm256_castpd256_pd128(y[0]), 1);
    for (int j = 1; j < P; ++j) x[j] = _mm256_permute2f128_pd(y[j - 1], y[j], 0x21);
    for (int j = 0; j < P; ++j) {
      const LivePair& p = live[j];
      __m256d out = _mm256_fmadd_pd(p.b0, x[j], s1[j]);
      __m256d offNext = off[j];
      if (p.anyOffset) {
        offNext = _mm256_xor_pd(off[j], p.flip);
        out = _mm256_add_pd(out, offNext);
      }
      if (p.allRound) {
        out = _mm256_cvtps_pd(_mm256_cvtpd_ps(out));
      } else if (p.anyRound) {
        out = _mm256_blendv_pd(out, _mm256_cvtps_pd(_mm256_cvtpd_ps(out)), p.round);
      }
      if (p.noFlush) {
        out = _mm256_and_pd(out, _mm256_cmp_pd(out, out, _CMP_ORD_Q));
      } else {
        const __m256d magnitude = _mm256_andnot_pd(sign, out);
        const __m256d kept =
            _mm256_and_pd(_mm256_cmp_pd(magnitude, tiny, _CMP_GE_OQ), _mm256_cmp_pd(magnitude, largest, _CMP_LE_OQ));
        out = p.allFlush ? _mm256_and_pd(out, kept)
                         : _mm256_and_pd(out, _mm256_blendv_pd(_mm256_cmp_pd(out, out, _CMP_ORD_Q), kept, p.flush));
      }
      // What is stored feeds the recursion.
      // (b1 x + s2) does not wait for the output: one step less on the recursion.
      const __m256d s1Next = _mm256_fnmadd_pd(p.a1, out, _mm256_fmadd_pd(p.b1, x[j], s2[j]));
      const __m256d s2Next = _mm256_fnmadd_pd(p.a2, out, _mm256_mul_pd(p.b2, x[j]));
      if (ends) {
        const __m256d active =
            _mm256_and_pd(_mm256_cmp_pd(p.index, now, _CMP_LE_OQ), _mm256_cmp_pd(p.index, first, _CMP_GT_OQ));
        s1[j] = _mm256_blendv_pd(s1[j], s1Next, active);
        s2[j] = _mm256_blendv_pd(s2[j], s2Next, active);
        off[j] = _mm256_blendv_pd(off[j], offNext, active);
      } else {
        s1[j] = s1Next;
        s2[j] = s2Next;
        off[j] = offNext;
      }
      y[j] = out;
    }
    const int32_t n = t - last;
    if (n >= 0) {
      const __m256d end = y[last / 2];
      double lr[2];
      _mm_storeu_pd(lr, (last & 1) != 0 ? _mm256_extractf128_pd(end, 1) : _mm256_castpd256_pd128(end));
      left[n] = static_cast<T>(lr[0]);
      right[n] = static_cast<T>(lr[1]);
    }
  }
  for (int j = 0; j < P; ++j) {
    Store(s1Of[2 * j], s1Of[2 * j + 1], s1[j]);
    Store(s2Of[2 * j], s2Of[2 * j + 1], s2[j]);
    Store(offOf[2 * j], offOf[2 * j + 1], off[j]);
  }
}

template <class T, int... P>
void RunPairsOf(int pairs, const LivePair* live, double* const* s1, double* const* s2, double* const* off,
                int32_t count, T* left, T* right, int32_t frames, std::integer_sequence<int, P...>) {
  ((pairs == P + 1 ? RunPairs<P + 1>(live, s1, s2, off, count, left, right, frames) : void()), ...);
}

template <class T>
void Run(const CascadeSection* sections, int32_t count, T* left, T* right, int32_t frames) {
  constexpr int kPairs = (kMaxCascade + 1) / 2;
  LivePair live[kPairs];
  // An odd chain's spare half runs on places of its own; nothing reads it.
  double spare[3][2] = {};
  double* s1[2 * kPairs];
  double* s2[2 * kPairs];
  double* off[2 * kPairs];
  const int pairs = (count + 1) / 2;
  for (int s = 0; s < 2 * pairs; ++s) {
    SectionHistory* h = s < count ? sections[s].history : nullptr;
    s1[s] = h != nullptr ? h->s1 : spare[0];
    s2[s] = h != nullptr ? h->s2 : spare[1];
    off[s] = s < count && sections[s].offset != nullptr ? sections[s].offset : spare[2];
  }
  for (int j = 0; j < pairs; ++j) {
    const CascadeSection& lo = sections[2 * j];
    const CascadeSection none{};
    const CascadeSection& hi = 2 * j + 1 < count ? sections[2 * j + 1] : none;
    live[j].b0 = _mm256_set_pd(hi.b0, hi.b0, lo.b0, lo.b0);
    live[j].b1 = _mm256_set_pd(hi.b1, hi.b1, lo.b1, lo.b1);
    live[j].b2 = _mm256_set_pd(hi.b2, hi.b2, lo.b2, lo.b2);
    live[j].a1 = _mm256_set_pd(hi.a1, hi.a1, lo.a1, lo.a1);
    live[j].a2 = _mm256_set_pd(hi.a2, hi.a2, lo.a2, lo.a2);
    live[j].flush = Mask(lo.flush, hi.flush);
    live[j].round = Mask(lo.round, hi.round);
    live[j].offset = Mask(lo.offset != nullptr, hi.offset != nullptr);
    live[j].flip = _mm256_and_pd(live[j].offset, _mm256_set1_pd(-0.0));
    live[j].anyOffset = lo.offset != nullptr || hi.offset != nullptr;
    live[j].anyRound = lo.round || hi.round;
    live[j].allRound = lo.round && hi.round;
    live[j].allFlush = lo.flush && hi.flush;
    live[j].noFlush = !lo.flush && !hi.flush;
    const double low = 2.0 * j, high = low + 1.0;
    live[j].index = _mm256_set_pd(high, high, low, low);
  }
  RunPairsOf(pairs, live, s1, s2, off, count, left, right, frames, std::make_integer_sequence<int, kPairs>{});
}

}  // namespace

void RunCascadeAvx2(const CascadeSection* sections, int32_t count, float* left, float* right, int32_t frames) {
  Run(sections, count, left, right, frames);
}

void RunCascadeAvx2(const CascadeSection* sections, int32_t count, double* left, double* right, int32_t frames) {
  Run(sections, count, left, right, frames);
}

}  // namespace eightband::detail

// The wavefront with two bands to an AVX register; built with AVX, used only
// where the processor has it. The same operations in the same order as the
// SSE2 form (no fused multiply-add), so the same samples.
#include <immintrin.h>

#include <type_traits>

#include "SixBandWavefront.h"

namespace sixband::detail {
namespace {

// Bands 2j (lower half) and 2j + 1 (upper half), both channels each.
struct Duo {
  __m256d b0, b1, b2, a1, a2;
  __m256d xs[2], ys[2];
};

__m256d Join(__m128d low, __m128d high) { return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1); }
__m128d Low(__m256d v) { return _mm256_castpd256_pd128(v); }
__m128d High(__m256d v) { return _mm256_extractf128_pd(v, 1); }

template <class T, int P>
inline __m256d Step(Duo& d, __m256d x) {
  constexpr int q = P ^ 1;
  const __m256d rest = _mm256_sub_pd(_mm256_add_pd(_mm256_mul_pd(d.b1, d.xs[q]), _mm256_mul_pd(d.b2, d.xs[P])),
                                     _mm256_mul_pd(d.a2, d.ys[P]));
  __m256d y = _mm256_sub_pd(_mm256_add_pd(rest, _mm256_mul_pd(d.b0, x)), _mm256_mul_pd(d.a1, d.ys[q]));
  const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), y);
  const __m256d keep = _mm256_and_pd(_mm256_cmp_pd(magnitude, _mm256_set1_pd(KeepRange<T>::from), _CMP_GE_OQ),
                                     _mm256_cmp_pd(magnitude, _mm256_set1_pd(KeepRange<T>::below), _CMP_LT_OQ));
  if constexpr (std::is_same_v<T, float>) y = _mm256_cvtps_pd(_mm256_cvtpd_ps(y));
  y = _mm256_and_pd(y, keep);
  d.xs[P] = x;
  d.ys[P] = y;
  return y;
}

// At the start and end of a block some bands have no sample: their history stays.
template <class T, int P>
inline __m256d StepWhere(Duo& d, __m256d x, __m256d valid) {
  const __m256d x0 = d.xs[P], y0 = d.ys[P];
  const __m256d y = Step<T, P>(d, x);
  d.xs[P] = _mm256_blendv_pd(x0, d.xs[P], valid);
  d.ys[P] = _mm256_blendv_pd(y0, d.ys[P], valid);
  return y;
}

template <class T>
__m128d Input(T* const* work, int32_t n) {
  return _mm_set_pd(static_cast<double>(work[1][n]), static_cast<double>(work[0][n]));
}

template <class T>
void Output(T* const* work, int32_t n, __m128d v) {
  double lr[2];
  _mm_storeu_pd(lr, v);
  work[0][n] = static_cast<T>(lr[0]);
  work[1][n] = static_cast<T>(lr[1]);
}

// Band k takes sample t - 2k at step t, the output band k - 1 gave two steps
// before: a band's recursion then waits only on itself, the hand-over from
// band to band has a step to spare, and both halves of a register are at
// samples of the same parity, so they use the same history slot.
constexpr int32_t kSkew = 2;

// What register j takes: the lower band the output of the band below it (or
// the block's sample), the upper band that of the lower band, both given two
// steps before.
template <int J>
inline __m256d In(const __m256d* given, __m128d sample) {
  if constexpr (J == 0) {
    return Join(sample, Low(given[0]));
  } else {
    return _mm256_permute2f128_pd(given[J - 1], given[J], 0x21);
  }
}

// A step where every band has a sample. given holds what the registers gave
// two steps before and takes what they give now, from the top register down
// so that each reads its input before it is replaced.
template <class T, int P, int J>
inline void FullStep(Duo* duos, __m256d* given, __m128d sample) {
  given[J] = Step<T, P>(duos[J], In<J>(given, sample));
  if constexpr (J > 0) FullStep<T, P, J - 1>(duos, given, sample);
}

template <class T, int P, int J>
inline void PartialStep(Duo* duos, __m256d* given, __m128d sample, int32_t t, int32_t count) {
  const int32_t low = t - kSkew * 2 * J, high = low - kSkew;
  const long long lowOn = low >= 0 && low < count ? -1 : 0, highOn = high >= 0 && high < count ? -1 : 0;
  const __m256d valid = _mm256_castsi256_pd(_mm256_set_epi64x(highOn, highOn, lowOn, lowOn));
  given[J] = StepWhere<T, P>(duos[J], In<J>(given, sample), valid);
  if constexpr (J > 0) PartialStep<T, P, J - 1>(duos, given, sample, t, count);
}

template <class T, int Registers>
void Wavefront(Pair* pairs, int32_t bands, T* const* work, int32_t count) {
  constexpr int32_t lag = kSkew * (2 * Registers - 1);  // of the top band's sample behind the step
  // A missing top band passes its input on unchanged: flushed outputs are
  // finite and never -0, so 1 x x + 0 terms is x exactly.
  const Pair through = {_mm_set1_pd(1.0), _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(),
                        _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};
  Duo duos[Registers];
  for (int j = 0; j < Registers; ++j) {
    const Pair& lo = pairs[2 * j];
    const Pair& hi = 2 * j + 1 < bands ? pairs[2 * j + 1] : through;
    // Sample 0 reads its previous sample from slot 1 and the one before from slot 0.
    duos[j] = {Join(lo.b0, hi.b0), Join(lo.b1, hi.b1), Join(lo.b2, hi.b2), Join(lo.a1, hi.a1), Join(lo.a2, hi.a2),
               {Join(lo.x2, hi.x2), Join(lo.x1, hi.x1)},
               {Join(lo.y2, hi.y2), Join(lo.y1, hi.y1)}};
  }
  __m256d given[2][Registers] = {};  // by the parity of the step that gave it
  const int32_t steps = count + lag;
  auto sampleAt = [&](int32_t t) { return t < count ? Input(work, t) : _mm_setzero_pd(); };
  auto partial = [&](int32_t t) __attribute__((always_inline)) {
    if ((t & 1) != 0) {
      PartialStep<T, 1, Registers - 1>(duos, given[1], sampleAt(t), t, count);
    } else {
      PartialStep<T, 0, Registers - 1>(duos, given[0], sampleAt(t), t, count);
    }
    const int32_t n = t - lag;
    if (n >= 0 && n < count) Output(work, n, High(given[t & 1][Registers - 1]));
  };
  const int32_t fullFrom = lag, fullTo = count;  // steps where every band has a sample
  int32_t t = 0;
  for (; t < fullFrom && t < steps; ++t) partial(t);
  if (t < fullTo && (t & 1) != 0) partial(t++);
  for (; t + 1 < fullTo; t += 2) {
    FullStep<T, 0, Registers - 1>(duos, given[0], Input(work, t));
    Output(work, t - lag, High(given[0][Registers - 1]));
    FullStep<T, 1, Registers - 1>(duos, given[1], Input(work, t + 1));
    Output(work, t + 1 - lag, High(given[1][Registers - 1]));
  }
  for (; t < steps; ++t) partial(t);
  // Back to the order the effect keeps: the last sample's slot first.
  const int32_t last = (count + 1) & 1, before = last ^ 1;
  for (int j = 0; j < Registers; ++j) {
    Pair& lo = pairs[2 * j];
    lo.x1 = Low(duos[j].xs[last]), lo.x2 = Low(duos[j].xs[before]);
    lo.y1 = Low(duos[j].ys[last]), lo.y2 = Low(duos[j].ys[before]);
    if (2 * j + 1 >= bands) continue;
    Pair& hi = pairs[2 * j + 1];
    hi.x1 = High(duos[j].xs[last]), hi.x2 = High(duos[j].xs[before]);
    hi.y1 = High(duos[j].ys[last]), hi.y2 = High(duos[j].ys[before]);
  }
}

template <class T>
void Run(Pair* pairs, int32_t bands, T* const* work, int32_t count) {
  switch ((bands + 1) / 2) {
    case 1: Wavefront<T, 1>(pairs, bands, work, count); break;
    case 2: Wavefront<T, 2>(pairs, bands, work, count); break;
    case 3: Wavefront<T, 3>(pairs, bands, work, count); break;
    default: break;
  }
}

}  // namespace

void RunBandsAvx(Pair* pairs, int32_t bands, float* const* work, int32_t count) { Run(pairs, bands, work, count); }
void RunBandsAvx(Pair* pairs, int32_t bands, double* const* work, int32_t count) { Run(pairs, bands, work, count); }

}  // namespace sixband::detail

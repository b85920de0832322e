#include <atomic>
#include <type_traits>

#include "SixBandWavefront.h"

namespace sixband {
namespace {

// The history of a band while a block runs: sample n's input and output go
// into slot n & 1, over those of sample n - 2, so nothing is shifted.
struct Rolling {
  __m128d b0, b1, b2, a1, a2;
  __m128d xs[2], ys[2];
};

template <class T>
inline __m128d Step(Rolling& p, __m128d x, int32_t n) {
  const int32_t now = n & 1, last = now ^ 1;
  const __m128d rest =
      _mm_sub_pd(_mm_add_pd(_mm_mul_pd(p.b1, p.xs[last]), _mm_mul_pd(p.b2, p.xs[now])), _mm_mul_pd(p.a2, p.ys[now]));
  __m128d y = _mm_sub_pd(_mm_add_pd(rest, _mm_mul_pd(p.b0, x)), _mm_mul_pd(p.a1, p.ys[last]));
  const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), y);
  const __m128d keep = _mm_and_pd(_mm_cmpge_pd(magnitude, _mm_set1_pd(KeepRange<T>::from)),
                                  _mm_cmplt_pd(magnitude, _mm_set1_pd(KeepRange<T>::below)));
  if constexpr (std::is_same_v<T, float>) y = _mm_cvtps_pd(_mm_cvtpd_ps(y));
  y = _mm_and_pd(y, keep);
  p.xs[now] = x;
  p.ys[now] = y;
  return y;
}

// The bands in series as a wavefront: at step t band k takes sample t - k,
// the output band k - 1 gave one step before, so the bands' recursions do
// not wait on each other. Each band still sees its samples in order with the
// same arithmetic, so the output is that of sample-by-sample processing.
// work holds the input of the first band and is overwritten in place with
// the output of the last.
template <class T, int Bands>
void Wavefront(Pair* pairs, T* const* work, int32_t count) {
  // Sample 0 reads its previous sample from slot 1 and the one before from slot 0.
  Rolling bands[Bands];
  for (int k = 0; k < Bands; ++k) {
    const Pair& q = pairs[k];
    bands[k] = {q.b0, q.b1, q.b2, q.a1, q.a2, {q.x2, q.x1}, {q.y2, q.y1}};
  }
  __m128d carry[Bands] = {};
  auto input = [&](int32_t n) {
    return _mm_set_pd(static_cast<double>(work[1][n]), static_cast<double>(work[0][n]));
  };
  auto output = [&](int32_t n, __m128d v) {
    double lr[2];
    _mm_storeu_pd(lr, v);
    work[0][n] = static_cast<T>(lr[0]);
    work[1][n] = static_cast<T>(lr[1]);
  };
  auto partialStep = [&](int32_t t) {
    for (int k = Bands - 1; k >= 0; --k) {
      const int32_t n = t - k;
      if (n < 0 || n >= count) continue;
      carry[k] = Step<T>(bands[k], k == 0 ? input(n) : carry[k - 1], n);
      if (k == Bands - 1) output(n, carry[k]);
    }
  };
  const int32_t fullFrom = Bands - 1, fullTo = count;  // steps where every band has a sample
  int32_t t = 0;
  for (; t < fullFrom && t < count + Bands - 1; ++t) partialStep(t);
  for (; t < fullTo; ++t) {
    for (int k = Bands - 1; k > 0; --k) carry[k] = Step<T>(bands[k], carry[k - 1], t - k);
    carry[0] = Step<T>(bands[0], input(t), t);
    output(t - (Bands - 1), carry[Bands - 1]);
  }
  for (; t < count + Bands - 1; ++t) partialStep(t);
  // Back to the order the effect keeps between blocks: the last sample's slot first.
  const int32_t last = (count + 1) & 1, before = last ^ 1;
  for (int k = 0; k < Bands; ++k) {
    pairs[k].x1 = bands[k].xs[last], pairs[k].x2 = bands[k].xs[before];
    pairs[k].y1 = bands[k].ys[last], pairs[k].y2 = bands[k].ys[before];
  }
}

template <class T>
void RunBandsSse2(Pair* pairs, int32_t bands, T* const* work, int32_t count) {
  switch (bands) {
    case 1: Wavefront<T, 1>(pairs, work, count); break;
    case 2: Wavefront<T, 2>(pairs, work, count); break;
    case 3: Wavefront<T, 3>(pairs, work, count); break;
    case 4: Wavefront<T, 4>(pairs, work, count); break;
    case 5: Wavefront<T, 5>(pairs, work, count); break;
    case 6: Wavefront<T, 6>(pairs, work, count); break;
    default: break;
  }
}

std::atomic<bool> avxAllowed{true};

}  // namespace

void AllowAvxBands(bool allowed) { avxAllowed.store(allowed); }

bool AvxBandsAvailable() {
  static const bool has = __builtin_cpu_supports("avx");
  return has;
}

bool detail::UseAvxBands() { return avxAllowed.load(std::memory_order_relaxed) && AvxBandsAvailable(); }

void RunBands(Pair* pairs, int32_t bands, float* const* work, int32_t count) {
  if (bands >= 2 && detail::UseAvxBands()) return detail::RunBandsAvx(pairs, bands, work, count);
  RunBandsSse2(pairs, bands, work, count);
}

void RunBands(Pair* pairs, int32_t bands, double* const* work, int32_t count) {
  if (bands >= 2 && detail::UseAvxBands()) return detail::RunBandsAvx(pairs, bands, work, count);
  RunBandsSse2(pairs, bands, work, count);
}

}  // namespace sixband

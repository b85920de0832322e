// Complex arithmetic with one complex double per 128-bit register (real part
// in the low lane). The product forms differ per kernel set; include this
// after the target pragma of the set's file.
#pragma once

#include <immintrin.h>

namespace fft {
// Internal to each file: the same names compile to different instructions per target.
namespace {

struct SimdBase {
  using C = __m128d;
  using W = __m128d;
  static C Load(const double* p) { return _mm_load_pd(p); }
  static void Store(double* p, C c) { _mm_store_pd(p, c); }
  static C Add(C a, C b) { return _mm_add_pd(a, b); }
  static C Sub(C a, C b) { return _mm_sub_pd(a, b); }
  static C Swap(C a) { return _mm_shuffle_pd(a, a, 1); }
  static C FlipLow(C a) { return _mm_xor_pd(a, _mm_set_pd(0.0, -0.0)); }   // (-re, im)
  static C FlipHigh(C a) { return _mm_xor_pd(a, _mm_set_pd(-0.0, 0.0)); }  // (re, -im)
  static C MulI(C a) { return FlipLow(Swap(a)); }                          // i x a = (-im, re)
  static W LoadTwiddle(const double* table, int k) { return _mm_load_pd(table + 2 * k); }
};

// "SSE2 (1)": the halves of x are broadcast and meet the twiddle shuffled.
struct Sse2TwiddleShuffled : SimdBase {
  template <bool kFwd>
  static C Twiddle(C x, W w) {
    const C re = _mm_unpacklo_pd(x, x);
    const C im = _mm_unpackhi_pd(x, x);
    if constexpr (kFwd)
      return _mm_add_pd(_mm_mul_pd(re, FlipHigh(w)), _mm_mul_pd(im, Swap(w)));
    else
      return _mm_add_pd(_mm_mul_pd(re, w), _mm_mul_pd(im, FlipLow(Swap(w))));
  }
};

// "SSE2 (2)": x meets the twiddle's real half, x swapped its imaginary half.
struct Sse2DataShuffled : SimdBase {
  template <bool kFwd>
  static C Twiddle(C x, W w) {
    const C wr = _mm_unpacklo_pd(w, w);
    const C wi = _mm_unpackhi_pd(w, w);
    const C signedWi = kFwd ? FlipHigh(wi) : FlipLow(wi);
    return _mm_add_pd(_mm_mul_pd(x, wr), _mm_mul_pd(Swap(x), signedWi));
  }
};

}  // namespace
}  // namespace fft

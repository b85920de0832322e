// The SSE3 product forms; only the SSE3 kernels' file, compiled for SSE3, includes this.
#pragma once

#include "SimdArith.h"

namespace fft {
namespace {

// "SSE3": duplicated halves and an add-subtract.
struct Sse3AddSub : SimdBase {
  template <bool kFwd>
  static C Twiddle(C x, W w) {
    const C re = _mm_movedup_pd(x);
    const C im = _mm_unpackhi_pd(x, x);
    if constexpr (kFwd)
      return _mm_addsub_pd(_mm_mul_pd(re, FlipHigh(w)), _mm_mul_pd(im, FlipLow(Swap(w))));
    else
      return _mm_addsub_pd(_mm_mul_pd(re, w), _mm_mul_pd(im, Swap(w)));
  }
};

// "SSE3 (H)": real and imaginary parts as two dot products, added horizontally.
struct Sse3Horizontal : SimdBase {
  template <bool kFwd>
  static C Twiddle(C x, W w) {
    if constexpr (kFwd)
      return _mm_hadd_pd(_mm_mul_pd(x, w), _mm_mul_pd(x, FlipLow(Swap(w))));
    else
      return _mm_hadd_pd(_mm_mul_pd(x, FlipHigh(w)), _mm_mul_pd(x, Swap(w)));
  }
};
}  // namespace
}  // namespace fft

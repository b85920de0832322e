#include "impulsereverb/SpectrumProducts.h"

#include <immintrin.h>

#include <atomic>

namespace impulsereverb {

namespace {

// Products taken a few at a time: their rows stay few enough for the
// prefetchers, and the sums stay in registers.
constexpr int32_t kProductsPerPass = 4;

void AccumulateSse2(const double* const* x, const double* const* h, int32_t count, double* y, int32_t bins,
                    int32_t stride) {
  double* yi = y + stride;
  for (int32_t k = 0; k < bins; k += 2) {
    __m128d re = _mm_load_pd(y + k), im = _mm_load_pd(yi + k);
    for (int32_t p = 0; p < count; ++p) {
      const __m128d xr = _mm_load_pd(x[p] + k), xi = _mm_load_pd(x[p] + stride + k);
      const __m128d hr = _mm_load_pd(h[p] + k), hi = _mm_load_pd(h[p] + stride + k);
      re = _mm_add_pd(re, _mm_sub_pd(_mm_mul_pd(xr, hr), _mm_mul_pd(xi, hi)));
      im = _mm_add_pd(im, _mm_add_pd(_mm_mul_pd(xr, hi), _mm_mul_pd(xi, hr)));
    }
    _mm_store_pd(y + k, re);
    _mm_store_pd(yi + k, im);
  }
}

__attribute__((target("avx2,fma"))) void AccumulateAvx2(const double* const* x, const double* const* h, int32_t count,
                                                         double* y, int32_t bins, int32_t stride) {
  double* yi = y + stride;
  for (int32_t k = 0; k < bins; k += 4) {
    __m256d re = _mm256_load_pd(y + k), im = _mm256_load_pd(yi + k);
    for (int32_t p = 0; p < count; ++p) {
      const __m256d xr = _mm256_load_pd(x[p] + k), xi = _mm256_load_pd(x[p] + stride + k);
      const __m256d hr = _mm256_load_pd(h[p] + k), hi = _mm256_load_pd(h[p] + stride + k);
      re = _mm256_fnmadd_pd(xi, hi, _mm256_fmadd_pd(xr, hr, re));
      im = _mm256_fmadd_pd(xi, hr, _mm256_fmadd_pd(xr, hi, im));
    }
    _mm256_store_pd(y + k, re);
    _mm256_store_pd(yi + k, im);
  }
}

bool WideAvailable() {
  static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return wide;
}

std::atomic<bool> wideAllowed{true};

}  // namespace

bool WideKernelsInUse() { return WideAvailable() && wideAllowed.load(std::memory_order_relaxed); }

void UseWideKernels(bool on) { wideAllowed.store(on, std::memory_order_relaxed); }

void AccumulateProducts(const double* const* x, const double* const* h, int32_t count, double* y, int32_t bins,
                        int32_t stride) {
  const bool wide = WideKernelsInUse();
  for (int32_t p = 0; p < count; p += kProductsPerPass) {
    const int32_t n = count - p < kProductsPerPass ? count - p : kProductsPerPass;
    if (wide)
      AccumulateAvx2(x + p, h + p, n, y, bins, stride);
    else
      AccumulateSse2(x + p, h + p, n, y, bins, stride);
  }
}

}  // namespace impulsereverb

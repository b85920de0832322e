#include "impulsereverb/SpectrumProducts.h"

#include <immintrin.h>

#include <atomic>
#include <cstddef>
#include <cstring>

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

void GroupsSse2(const double* x, int32_t xItems, const int32_t* xAt, const double* h, int32_t hItems,
                const int32_t* hAt, int32_t count, double* y, int32_t stride, int32_t g0, int32_t g1) {
  for (int32_t g = g0; g < g1; ++g) {
    double* yr = y + g * kGroupBins;
    double* yi = yr + stride;
    const double* xg = x + static_cast<std::ptrdiff_t>(g) * xItems * kGroupDoubles;
    const double* hg = h + static_cast<std::ptrdiff_t>(g) * hItems * kGroupDoubles;
    for (int32_t half = 0; half < kGroupBins; half += 2) {
      __m128d re = _mm_load_pd(yr + half), im = _mm_load_pd(yi + half);
      for (int32_t j = 0; j < count; ++j) {
        const double* xp = xg + xAt[j] * kGroupDoubles + half;
        const double* hp = hg + hAt[j] * kGroupDoubles + half;
        const __m128d xr = _mm_load_pd(xp), xi = _mm_load_pd(xp + kGroupBins);
        const __m128d hr = _mm_load_pd(hp), hi = _mm_load_pd(hp + kGroupBins);
        re = _mm_add_pd(re, _mm_sub_pd(_mm_mul_pd(xr, hr), _mm_mul_pd(xi, hi)));
        im = _mm_add_pd(im, _mm_add_pd(_mm_mul_pd(xr, hi), _mm_mul_pd(xi, hr)));
      }
      _mm_store_pd(yr + half, re);
      _mm_store_pd(yi + half, im);
    }
  }
}

// Two sums per part, even and odd products, so that two chains of
// multiply-adds run side by side.
__attribute__((target("avx2,fma"))) void GroupsAvx2(const double* x, int32_t xItems, const int32_t* xAt,
                                                     const double* h, int32_t hItems, const int32_t* hAt,
                                                     int32_t count, double* y, int32_t stride, int32_t g0,
                                                     int32_t g1) {
  for (int32_t g = g0; g < g1; ++g) {
    double* yr = y + g * kGroupBins;
    double* yi = yr + stride;
    const double* xg = x + static_cast<std::ptrdiff_t>(g) * xItems * kGroupDoubles;
    const double* hg = h + static_cast<std::ptrdiff_t>(g) * hItems * kGroupDoubles;
    __m256d re[2] = {_mm256_load_pd(yr), _mm256_setzero_pd()};
    __m256d im[2] = {_mm256_load_pd(yi), _mm256_setzero_pd()};
    for (int32_t j = 0; j < count; ++j) {
      const double* xp = xg + xAt[j] * kGroupDoubles;
      const double* hp = hg + hAt[j] * kGroupDoubles;
      const __m256d xr = _mm256_load_pd(xp), xi = _mm256_load_pd(xp + kGroupBins);
      const __m256d hr = _mm256_load_pd(hp), hi = _mm256_load_pd(hp + kGroupBins);
      re[j & 1] = _mm256_fnmadd_pd(xi, hi, _mm256_fmadd_pd(xr, hr, re[j & 1]));
      im[j & 1] = _mm256_fmadd_pd(xi, hr, _mm256_fmadd_pd(xr, hi, im[j & 1]));
    }
    _mm256_store_pd(yr, _mm256_add_pd(re[0], re[1]));
    _mm256_store_pd(yi, _mm256_add_pd(im[0], im[1]));
  }
}

bool WideAvailable() {
  static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return wide;
}

std::atomic<bool> wideAllowed{true};

}  // namespace

void ScatterGroups(const double* split, int32_t stride, double* set, int32_t items, int32_t item) {
  for (int32_t g = 0; g < stride / kGroupBins; ++g) {
    double* to = set + (static_cast<std::ptrdiff_t>(g) * items + item) * kGroupDoubles;
    std::memcpy(to, split + g * kGroupBins, sizeof(double) * kGroupBins);
    std::memcpy(to + kGroupBins, split + stride + g * kGroupBins, sizeof(double) * kGroupBins);
  }
}

void AccumulateGroupProducts(const double* x, int32_t xItems, const int32_t* xAt, const double* h, int32_t hItems,
                             const int32_t* hAt, int32_t count, double* y, int32_t stride, int32_t g0, int32_t g1) {
  if (WideKernelsInUse())
    GroupsAvx2(x, xItems, xAt, h, hItems, hAt, count, y, stride, g0, g1);
  else
    GroupsSse2(x, xItems, xAt, h, hItems, hAt, count, y, stride, g0, g1);
}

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

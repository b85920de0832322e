#include <emmintrin.h>

#include <atomic>

#include "DirectFir.h"

namespace midside {
namespace {

std::atomic<bool> wideAllowed{true};

bool HasAvx() {
  static const bool has = __builtin_cpu_supports("avx");
  return has;
}

bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f");
  return has;
}

}  // namespace

void AllowWideFir(bool allowed) { wideAllowed.store(allowed); }

void RunDirectFir(const float* x, const float* c, int32_t taps, float* out, int32_t n) {
  const bool wide = wideAllowed.load(std::memory_order_relaxed);
  if (wide && HasAvx512())
    detail::RunDirectFirAvx512(x, c, taps, out, n);
  else if (wide && HasAvx())
    detail::RunDirectFirAvx(x, c, taps, out, n);
  else
    detail::RunDirectFirSse2(x, c, taps, out, n);
}

void detail::RunDirectFirScalar(const float* x, const float* c, int32_t taps, float* out, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    float acc = 0.0f;
    for (int32_t j = 0; j < taps; ++j) acc += c[j] * x[i + j];
    out[i] = acc;
  }
}

void detail::RunDirectFirSse2(const float* x, const float* c, int32_t taps, float* out, int32_t n) {
  int32_t i = 0;
  for (; i + 16 <= n; i += 16) {
    __m128 a0 = _mm_setzero_ps(), a1 = _mm_setzero_ps(), a2 = _mm_setzero_ps(), a3 = _mm_setzero_ps();
    const float* w = x + i;
    for (int32_t j = 0; j < taps; ++j) {
      const __m128 cj = _mm_set1_ps(c[j]);
      a0 = _mm_add_ps(a0, _mm_mul_ps(cj, _mm_loadu_ps(w + j)));
      a1 = _mm_add_ps(a1, _mm_mul_ps(cj, _mm_loadu_ps(w + j + 4)));
      a2 = _mm_add_ps(a2, _mm_mul_ps(cj, _mm_loadu_ps(w + j + 8)));
      a3 = _mm_add_ps(a3, _mm_mul_ps(cj, _mm_loadu_ps(w + j + 12)));
    }
    _mm_storeu_ps(out + i, a0);
    _mm_storeu_ps(out + i + 4, a1);
    _mm_storeu_ps(out + i + 8, a2);
    _mm_storeu_ps(out + i + 12, a3);
  }
  for (; i + 4 <= n; i += 4) {
    __m128 a = _mm_setzero_ps();
    for (int32_t j = 0; j < taps; ++j) a = _mm_add_ps(a, _mm_mul_ps(_mm_set1_ps(c[j]), _mm_loadu_ps(x + i + j)));
    _mm_storeu_ps(out + i, a);
  }
  RunDirectFirScalar(x + i, c, taps, out + i, n - i);
}

}  // namespace midside

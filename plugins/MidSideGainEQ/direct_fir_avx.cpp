// Built with AVX; runs only when the processor has it.
#include <immintrin.h>

#include "DirectFir.h"

namespace midside {

void detail::RunDirectFirAvx(const float* x, const float* c, int32_t taps, float* out, int32_t n) {
  int32_t i = 0;
  for (; i + 32 <= n; i += 32) {
    __m256 a0 = _mm256_setzero_ps(), a1 = _mm256_setzero_ps(), a2 = _mm256_setzero_ps(), a3 = _mm256_setzero_ps();
    const float* w = x + i;
    for (int32_t j = 0; j < taps; ++j) {
      const __m256 cj = _mm256_broadcast_ss(c + j);
      a0 = _mm256_add_ps(a0, _mm256_mul_ps(cj, _mm256_loadu_ps(w + j)));
      a1 = _mm256_add_ps(a1, _mm256_mul_ps(cj, _mm256_loadu_ps(w + j + 8)));
      a2 = _mm256_add_ps(a2, _mm256_mul_ps(cj, _mm256_loadu_ps(w + j + 16)));
      a3 = _mm256_add_ps(a3, _mm256_mul_ps(cj, _mm256_loadu_ps(w + j + 24)));
    }
    _mm256_storeu_ps(out + i, a0);
    _mm256_storeu_ps(out + i + 8, a1);
    _mm256_storeu_ps(out + i + 16, a2);
    _mm256_storeu_ps(out + i + 24, a3);
  }
  for (; i + 8 <= n; i += 8) {
    __m256 a = _mm256_setzero_ps();
    for (int32_t j = 0; j < taps; ++j)
      a = _mm256_add_ps(a, _mm256_mul_ps(_mm256_broadcast_ss(c + j), _mm256_loadu_ps(x + i + j)));
    _mm256_storeu_ps(out + i, a);
  }
  RunDirectFirScalar(x + i, c, taps, out + i, n - i);
}

}  // namespace midside

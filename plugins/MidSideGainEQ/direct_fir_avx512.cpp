// Built with AVX-512; runs only when the processor has it.
#include <immintrin.h>

#include "DirectFir.h"

namespace midside {

void detail::RunDirectFirAvx512(const float* x, const float* c, int32_t taps, float* out, int32_t n) {
  int32_t i = 0;
  for (; i + 64 <= n; i += 64) {
    __m512 a0 = _mm512_setzero_ps(), a1 = _mm512_setzero_ps(), a2 = _mm512_setzero_ps(), a3 = _mm512_setzero_ps();
    const float* w = x + i;
    for (int32_t j = 0; j < taps; ++j) {
      const __m512 cj = _mm512_set1_ps(c[j]);
      a0 = _mm512_add_ps(a0, _mm512_mul_ps(cj, _mm512_loadu_ps(w + j)));
      a1 = _mm512_add_ps(a1, _mm512_mul_ps(cj, _mm512_loadu_ps(w + j + 16)));
      a2 = _mm512_add_ps(a2, _mm512_mul_ps(cj, _mm512_loadu_ps(w + j + 32)));
      a3 = _mm512_add_ps(a3, _mm512_mul_ps(cj, _mm512_loadu_ps(w + j + 48)));
    }
    _mm512_storeu_ps(out + i, a0);
    _mm512_storeu_ps(out + i + 16, a1);
    _mm512_storeu_ps(out + i + 32, a2);
    _mm512_storeu_ps(out + i + 48, a3);
  }
  for (; i + 16 <= n; i += 16) {
    __m512 a = _mm512_setzero_ps();
    for (int32_t j = 0; j < taps; ++j)
      a = _mm512_add_ps(a, _mm512_mul_ps(_mm512_set1_ps(c[j]), _mm512_loadu_ps(x + i + j)));
    _mm512_storeu_ps(out + i, a);
  }
  RunDirectFirAvx(x + i, c, taps, out + i, n - i);
}

}  // namespace midside

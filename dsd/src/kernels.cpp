#include "Kernels.h"

#include <immintrin.h>

namespace vxdsd {
namespace {

void DotScalar(float* out, const float* x, const float* taps, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += x[i] * taps[i];
    *out = sum;
}

int PhaseScalar(float* out, const float* x, const float* const* tables, int l, int t, const PhaseEntry* entries,
                int count)
{
    const int taps = t / l;
    for (int e = 0; e < count; ++e)
        DotScalar(out + e, x + entries[e].input, tables[entries[e].phase], taps);
    return count;
}

__attribute__((target("avx"))) float DotAvxSum(const float* x, const float* taps, int count)
{
    __m256 a = _mm256_setzero_ps();
    __m256 b = _mm256_setzero_ps();
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        a = _mm256_add_ps(a, _mm256_mul_ps(_mm256_loadu_ps(x + i), _mm256_loadu_ps(taps + i)));
        b = _mm256_add_ps(b, _mm256_mul_ps(_mm256_loadu_ps(x + i + 8), _mm256_loadu_ps(taps + i + 8)));
    }
    for (; i + 8 <= count; i += 8)
        a = _mm256_add_ps(a, _mm256_mul_ps(_mm256_loadu_ps(x + i), _mm256_loadu_ps(taps + i)));
    a = _mm256_add_ps(a, b);
    const __m128 quad = _mm_add_ps(_mm256_castps256_ps128(a), _mm256_extractf128_ps(a, 1));
    const __m128 pair = _mm_add_ps(quad, _mm_movehl_ps(quad, quad));
    float sum = _mm_cvtss_f32(_mm_add_ss(pair, _mm_shuffle_ps(pair, pair, 1)));
    for (; i < count; ++i)
        sum += x[i] * taps[i];
    return sum;
}

__attribute__((target("avx"))) void DotAvx(float* out, const float* x, const float* taps, int count)
{
    *out = DotAvxSum(x, taps, count);
}

__attribute__((target("avx"))) int PhaseAvx(float* out, const float* x, const float* const* tables, int l, int t,
                                            const PhaseEntry* entries, int count)
{
    const int taps = t / l;
    for (int e = 0; e < count; ++e)
        out[e] = DotAvxSum(x + entries[e].input, tables[entries[e].phase], taps);
    return count;
}

} // namespace

const KernelTable& ScalarKernels()
{
    static const KernelTable table{false, &DotScalar, &PhaseScalar};
    return table;
}

const KernelTable& Kernels()
{
    static const KernelTable table = [] {
        __builtin_cpu_init();
        if (__builtin_cpu_supports("avx"))
            return KernelTable{true, &DotAvx, &PhaseAvx};
        return ScalarKernels();
    }();
    return table;
}

} // namespace vxdsd

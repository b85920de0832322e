// The four-wide forms. Both sum each entry's taps in groups of four and add
// a group's lanes as (0 + 1) + (2 + 3), so they give the same sums; the SSE3
// form adds the lanes of four entries at once with horizontal adds, the SSE
// form by a transpose.
#include "Kernels.h"

#include <pmmintrin.h>

namespace vxdsd {
namespace {

// Lane-wise sums of x[i] * taps[i] over the whole groups of four.
inline __m128 Products(const float* x, const float* taps, int groups)
{
    __m128 acc = _mm_setzero_ps();
    for (int g = 0; g < groups; ++g)
        acc = _mm_add_ps(acc, _mm_mul_ps(_mm_loadu_ps(x + 4 * g), _mm_loadu_ps(taps + 4 * g)));
    return acc;
}

inline float Tail(float sum, const float* x, const float* taps, int from, int count)
{
    for (int i = from; i < count; ++i)
        sum += x[i] * taps[i];
    return sum;
}

inline float AddLanes(__m128 v)
{
    const __m128 pairs = _mm_add_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1))); // 0+1, 1+0, 2+3, 3+2
    return _mm_cvtss_f32(_mm_add_ss(pairs, _mm_movehl_ps(pairs, pairs)));
}

void DotSse(float* out, const float* x, const float* taps, int count)
{
    *out = Tail(AddLanes(Products(x, taps, count / 4)), x, taps, count / 4 * 4, count);
}

int PhaseSse(float* out, const float* x, const float* const* tables, int l, int t, const PhaseEntry* entries,
             int count)
{
    const int taps = t / l, groups = taps / 4;
    int e = 0;
    for (; e + 4 <= count; e += 4) {
        __m128 r0 = Products(x + entries[e].input, tables[entries[e].phase], groups);
        __m128 r1 = Products(x + entries[e + 1].input, tables[entries[e + 1].phase], groups);
        __m128 r2 = Products(x + entries[e + 2].input, tables[entries[e + 2].phase], groups);
        __m128 r3 = Products(x + entries[e + 3].input, tables[entries[e + 3].phase], groups);
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        _mm_storeu_ps(out + e, _mm_add_ps(_mm_add_ps(r0, r1), _mm_add_ps(r2, r3)));
        for (int k = 0; k < 4 && groups * 4 < taps; ++k)
            out[e + k] = Tail(out[e + k], x + entries[e + k].input, tables[entries[e + k].phase], groups * 4, taps);
    }
    for (; e < count; ++e)
        DotSse(out + e, x + entries[e].input, tables[entries[e].phase], taps);
    return count;
}

__attribute__((target("sse3"))) void DotSse3(float* out, const float* x, const float* taps, int count)
{
    __m128 v = Products(x, taps, count / 4);
    v = _mm_hadd_ps(v, v);
    *out = Tail(_mm_cvtss_f32(_mm_hadd_ps(v, v)), x, taps, count / 4 * 4, count);
}

__attribute__((target("sse3"))) int PhaseSse3(float* out, const float* x, const float* const* tables, int l, int t,
                                              const PhaseEntry* entries, int count)
{
    const int taps = t / l, groups = taps / 4;
    int e = 0;
    for (; e + 4 <= count; e += 4) {
        const __m128 r0 = Products(x + entries[e].input, tables[entries[e].phase], groups);
        const __m128 r1 = Products(x + entries[e + 1].input, tables[entries[e + 1].phase], groups);
        const __m128 r2 = Products(x + entries[e + 2].input, tables[entries[e + 2].phase], groups);
        const __m128 r3 = Products(x + entries[e + 3].input, tables[entries[e + 3].phase], groups);
        _mm_storeu_ps(out + e, _mm_hadd_ps(_mm_hadd_ps(r0, r1), _mm_hadd_ps(r2, r3)));
        for (int k = 0; k < 4 && groups * 4 < taps; ++k)
            out[e + k] = Tail(out[e + k], x + entries[e + k].input, tables[entries[e + k].phase], groups * 4, taps);
    }
    for (; e < count; ++e)
        DotSse3(out + e, x + entries[e].input, tables[entries[e].phase], taps);
    return count;
}

} // namespace

const KernelTable& SseKernelTable()
{
    static const KernelTable table{KernelForm::Sse, &DotSse, &PhaseSse};
    return table;
}

const KernelTable& Sse3KernelTable()
{
    static const KernelTable table{KernelForm::Sse3, &DotSse3, &PhaseSse3};
    return table;
}

} // namespace vxdsd

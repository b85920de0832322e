// The eight-wide form. Each entry's taps are summed in groups of eight into
// two running sums (alternate groups), then its lanes as
// ((0 + 4) + (2 + 6)) + ((1 + 5) + (3 + 7)); the phase kernel adds the lanes
// of eight entries at once in that same order.
#include "Kernels.h"

#include <immintrin.h>

namespace vxdsd {
namespace {

// Fixed is the tap count when the caller knows it (the loops then unroll), else 0.
template <int Fixed = 0>
__attribute__((target("avx"))) inline __m256 Products(const float* x, const float* taps, int variable)
{
    const int count = Fixed ? Fixed : variable;
    __m256 a = _mm256_setzero_ps();
    __m256 b = _mm256_setzero_ps();
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        a = _mm256_add_ps(a, _mm256_mul_ps(_mm256_loadu_ps(x + i), _mm256_loadu_ps(taps + i)));
        b = _mm256_add_ps(b, _mm256_mul_ps(_mm256_loadu_ps(x + i + 8), _mm256_loadu_ps(taps + i + 8)));
    }
    if (i + 8 <= count)
        a = _mm256_add_ps(a, _mm256_mul_ps(_mm256_loadu_ps(x + i), _mm256_loadu_ps(taps + i)));
    return _mm256_add_ps(a, b);
}

inline float Tail(float sum, const float* x, const float* taps, int count)
{
    for (int i = count / 8 * 8; i < count; ++i)
        sum += x[i] * taps[i];
    return sum;
}

__attribute__((target("avx"))) void DotAvx(float* out, const float* x, const float* taps, int count)
{
    const __m256 v = Products(x, taps, count);
    const __m128 quad = _mm_add_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    const __m128 pair = _mm_add_ps(quad, _mm_movehl_ps(quad, quad));
    *out = Tail(_mm_cvtss_f32(_mm_add_ss(pair, _mm_shuffle_ps(pair, pair, 1))), x, taps, count);
}

// Entries e and e + 1: the halves of each added, e's in the low lane, e + 1's in the high one.
__attribute__((target("avx"))) inline __m256 Quads(const __m256 first, const __m256 second)
{
    return _mm256_add_ps(_mm256_permute2f128_ps(first, second, 0x20), _mm256_permute2f128_ps(first, second, 0x31));
}

template <int Fixed>
__attribute__((target("avx"))) int PhaseGroups(float* out, const float* x, const float* const* tables, int taps,
                                               const PhaseEntry* entries, int count)
{
    int e = 0;
    for (; e + 8 <= count; e += 8) {
        __m256 v[8];
        for (int k = 0; k < 8; ++k)
            v[k] = Products<Fixed>(x + entries[e + k].input, tables[entries[e + k].phase], taps);
        const __m256 q01 = Quads(v[0], v[1]), q23 = Quads(v[2], v[3]);
        const __m256 q45 = Quads(v[4], v[5]), q67 = Quads(v[6], v[7]);
        // Per entry (q0 + q2) and (q1 + q3) side by side, then their sum.
        const __m256 ab = _mm256_add_ps(_mm256_shuffle_ps(q01, q23, _MM_SHUFFLE(1, 0, 1, 0)),
                                        _mm256_shuffle_ps(q01, q23, _MM_SHUFFLE(3, 2, 3, 2)));
        const __m256 cd = _mm256_add_ps(_mm256_shuffle_ps(q45, q67, _MM_SHUFFLE(1, 0, 1, 0)),
                                        _mm256_shuffle_ps(q45, q67, _MM_SHUFFLE(3, 2, 3, 2)));
        const __m256 sums = _mm256_hadd_ps(ab, cd); // entries 0 2 4 6 | 1 3 5 7
        const __m128 even = _mm256_castps256_ps128(sums), odd = _mm256_extractf128_ps(sums, 1);
        _mm_storeu_ps(out + e, _mm_unpacklo_ps(even, odd));
        _mm_storeu_ps(out + e + 4, _mm_unpackhi_ps(even, odd));
        if (taps % 8)
            for (int k = 0; k < 8; ++k)
                out[e + k] = Tail(out[e + k], x + entries[e + k].input, tables[entries[e + k].phase], taps);
    }
    return e;
}

__attribute__((target("avx"))) int PhaseAvx(float* out, const float* x, const float* const* tables, int l, int t,
                                            const PhaseEntry* entries, int count)
{
    const int taps = t / l;
    // The interpolation from 44.1 and 48 kHz has 16 taps a phase, from twice
    // that rate 32; the decimation from DSD64 to 352.8 and 176.4 kHz 40 and 80.
    const int grouped = taps == 16   ? PhaseGroups<16>(out, x, tables, taps, entries, count)
                        : taps == 32 ? PhaseGroups<32>(out, x, tables, taps, entries, count)
                        : taps == 40 ? PhaseGroups<40>(out, x, tables, taps, entries, count)
                        : taps == 80 ? PhaseGroups<80>(out, x, tables, taps, entries, count)
                                     : PhaseGroups<0>(out, x, tables, taps, entries, count);
    for (int e = grouped; e < count; ++e)
        DotAvx(out + e, x + entries[e].input, tables[entries[e].phase], taps);
    return count;
}

} // namespace

const KernelTable& AvxKernelTable()
{
    static const KernelTable table{KernelForm::Avx, &DotAvx, &PhaseAvx};
    return table;
}

} // namespace vxdsd

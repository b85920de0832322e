#include "LaneSums.h"

#include <immintrin.h>

namespace vxdsd {
namespace {

// One frame on its own, in the order of a vector's lane.
__attribute__((target("avx2,fma"))) float Chain(const float* x, const float* taps, int count)
{
    __m128 sum = _mm_setzero_ps();
    for (int m = 0; m < count; ++m)
        sum = _mm_fmadd_ss(_mm_load_ss(taps + m), _mm_load_ss(x + m), sum);
    return _mm_cvtss_f32(sum);
}

// sums[p][r] lane i: inputs 8r + i through phase p's taps. Eight chains in
// flight keep both multiply-add units busy.
template <int P, int R>
__attribute__((target("avx2,fma"))) inline void Rows(__m256 (&sums)[P][R], const float* x,
                                                     const float* const* tables, int taps)
{
    for (auto& row : sums)
        for (__m256& s : row)
            s = _mm256_setzero_ps();
    for (int m = 0; m < taps; ++m) {
        __m256 t[P];
        for (int p = 0; p < P; ++p)
            t[p] = _mm256_broadcast_ss(tables[p] + m);
        for (int r = 0; r < R; ++r) {
            const __m256 v = _mm256_loadu_ps(x + 8 * r + m);
            for (int p = 0; p < P; ++p)
                sums[p][r] = _mm256_fmadd_ps(t[p], v, sums[p][r]);
        }
    }
}

// Frames of the one phase: out[j] at input j.
template <int R>
__attribute__((target("avx2,fma"))) int OnePhase(float* out, const float* x, const float* const* tables, int taps,
                                                 int count)
{
    int j = 0;
    for (; j + 8 * R <= count; j += 8 * R) {
        __m256 sums[1][R];
        Rows<1, R>(sums, x + j, tables, taps);
        for (int r = 0; r < R; ++r)
            _mm256_storeu_ps(out + j + 8 * r, sums[0][r]);
    }
    return j;
}

// Frames of two phases from phase 0: out[2j + p] at input j.
template <int R>
__attribute__((target("avx2,fma"))) int TwoPhases(float* out, const float* x, const float* const* tables, int taps,
                                                  int count)
{
    int j = 0;
    for (; 2 * (j + 8 * R) <= count; j += 8 * R) {
        __m256 sums[2][R];
        Rows<2, R>(sums, x + j, tables, taps);
        for (int r = 0; r < R; ++r) {
            const __m256 low = _mm256_unpacklo_ps(sums[0][r], sums[1][r]);
            const __m256 high = _mm256_unpackhi_ps(sums[0][r], sums[1][r]);
            _mm256_storeu_ps(out + 2 * (j + 8 * r), _mm256_permute2f128_ps(low, high, 0x20));
            _mm256_storeu_ps(out + 2 * (j + 8 * r) + 8, _mm256_permute2f128_ps(low, high, 0x31));
        }
    }
    return 2 * j;
}

// Frames side by side in the period form.
constexpr int kPeriodLanes = 64;

} // namespace

int PeriodSumsWork(int m, int taps)
{
    return kPeriodLanes * (m + taps + 1);
}

__attribute__((target("avx2,fma"))) int PeriodSumsFma(float* out, const float* x, int xCount,
                                                       const float* const* tables, int l, int m, int taps, int input,
                                                       int phase, int count, float* work)
{
    constexpr int rows = kPeriodLanes / 8;
    const long span = static_cast<long>(kPeriodLanes) * l;
    for (long f0 = 0; f0 < count; f0 += span) {
        // Lane c of row j: input j of the frames f0 + k + c x l (k < l).
        const long g0 = phase + f0 * m;
        const long in0 = input + g0 / l;
        const long rowCount = (g0 + static_cast<long>(l - 1) * m) / l - g0 / l + taps;
        for (int c = 0; c < kPeriodLanes; ++c)
            for (long j = 0; j < rowCount; ++j) {
                const long at = in0 + j + static_cast<long>(c) * m;
                work[j * kPeriodLanes + c] = at < xCount ? x[at] : 0.0f;
            }
        for (long k = 0; k < l && f0 + k < count; ++k) {
            const long g = g0 + k * m;
            const float* t = tables[g % l];
            const float* lanes = work + (g / l - g0 / l) * kPeriodLanes;
            __m256 sums[rows];
            for (__m256& s : sums)
                s = _mm256_setzero_ps();
            for (int j = 0; j < taps; ++j) {
                const __m256 tap = _mm256_broadcast_ss(t + j);
                for (int r = 0; r < rows; ++r)
                    sums[r] = _mm256_fmadd_ps(tap, _mm256_load_ps(lanes + j * kPeriodLanes + 8 * r), sums[r]);
            }
            alignas(32) float frames[kPeriodLanes];
            for (int r = 0; r < rows; ++r)
                _mm256_store_ps(frames + 8 * r, sums[r]);
            for (int c = 0; c < kPeriodLanes && f0 + k + c * l < count; ++c)
                out[f0 + k + c * l] = frames[c];
        }
    }
    return count;
}

__attribute__((target("avx2,fma"))) int LaneSumsFma(float* out, const float* x, const float* const* tables, int l,
                                                     int taps, int input, int phase, int count)
{
    if (count <= 0)
        return 0;
    // From phase 0 on: the frame of phase 1 before it alone.
    int f = 0;
    if (phase == 1) {
        out[0] = Chain(x + input, tables[1], taps);
        f = 1;
        ++input;
    }
    // Frame f (from here) is at input f / l, of phase f % l; whole vectors, then the rest one by one.
    float* to = out + f;
    const float* from = x + input;
    const int left = count - f;
    int done = 0;
    if (l == 1) {
        done = OnePhase<8>(to, from, tables, taps, left);
        done += OnePhase<1>(to + done, from + done, tables, taps, left - done);
    } else {
        done = TwoPhases<4>(to, from, tables, taps, left);
        done += TwoPhases<1>(to + done, from + done / 2, tables, taps, left - done);
    }
    for (; done < left; ++done)
        to[done] = Chain(from + done / l, tables[done % l], taps);
    return count;
}

} // namespace vxdsd

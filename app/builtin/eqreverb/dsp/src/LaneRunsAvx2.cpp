// The AVX2 build of the lane runs; built with -mavx2 and called only where
// the processor has it.
#include "eqreverb_dsp/LaneRuns.h"

#include "DynLanes.h"

#include <immintrin.h>

#include <array>
#include <cstddef>

namespace laneruns {

const Set& Avx2Set();

namespace {

// kPowers[k] = 65539^(2^k) modulo 2^32: multiplications modulo 2^31 compose,
// so a generator jumps count steps in one multiplication per bit.
constexpr auto kPowers = [] {
    std::array<uint32_t, 32> p{};
    p[0] = dither::kMultiplier;
    for (size_t k = 1; k < p.size(); ++k)
        p[k] = p[k - 1] * p[k - 1];
    return p;
}();

uint32_t Jump(uint32_t s, unsigned count)
{
    for (size_t k = 0; count != 0; ++k, count >>= 1)
        if (count & 1u)
            s = (s * kPowers[k]) & 0x7FFFFFFFu;
    return s;
}

constexpr uint32_t kStep8 = kPowers[3];

// 65539^(j + 1) modulo 2^32: the first eight steps at once.
constexpr auto kFirstSteps = [] {
    std::array<uint32_t, 8> p{};
    p[0] = dither::kMultiplier;
    for (size_t j = 1; j < p.size(); ++j)
        p[j] = p[j - 1] * dither::kMultiplier;
    return p;
}();

__m256d Quantise(__m256d x, __m128i noise, __m128i rounding, __m128i mask)
{
    __m256d f = _mm256_mul_pd(x, _mm256_set1_pd(536870911.0));
    f = _mm256_blendv_pd(f, _mm256_set1_pd(536870911.0), _mm256_cmp_pd(x, _mm256_set1_pd(4.0), _CMP_GE_OQ));
    f = _mm256_blendv_pd(f, _mm256_set1_pd(-536870912.0), _mm256_cmp_pd(x, _mm256_set1_pd(-4.0), _CMP_LE_OQ));
    const __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm256_cvttpd_epi32(f), rounding), noise);
    return _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_and_si128(sum, mask)), _mm256_set1_pd(dither::kFixedScale));
}

__m128i Noise(__m128i a, __m128i b, __m128i shift)
{
    return _mm_sra_epi32(_mm_add_epi32(_mm_add_epi32(a, b), _mm_set1_epi32(INT32_MIN)), shift);
}

void DitherStereo(DitherState& state, bool off, double* l, double* r, int n)
{
    if (n <= 0)
        return;
    // Step 2i + 1 of the generators is the left's noise of sample i, 2i + 2
    // the right's: four samples a lane each, eight steps a time.
    if (!off) {
        uint32_t a[8], b[8];
        for (size_t j = 0; j < 8; ++j) {
            a[j] = (state.a * kFirstSteps[j]) & 0x7FFFFFFFu;
            b[j] = (state.b * kFirstSteps[j]) & 0x7FFFFFFFu;
        }
        __m128i aL = _mm_setr_epi32(a[0], a[2], a[4], a[6]), aR = _mm_setr_epi32(a[1], a[3], a[5], a[7]);
        __m128i bL = _mm_setr_epi32(b[0], b[2], b[4], b[6]), bR = _mm_setr_epi32(b[1], b[3], b[5], b[7]);
        const __m128i step = _mm_set1_epi32(static_cast<int>(kStep8));
        const __m128i low31 = _mm_set1_epi32(0x7FFFFFFF), shift = _mm_cvtsi32_si128(state.shift);
        const __m128i rounding = _mm_set1_epi32(state.rounding), mask = _mm_set1_epi32(state.mask);
        int i = 0;
        for (; i + 4 <= n; i += 4) {
            _mm256_storeu_pd(l + i, Quantise(_mm256_loadu_pd(l + i), Noise(aL, bL, shift), rounding, mask));
            _mm256_storeu_pd(r + i, Quantise(_mm256_loadu_pd(r + i), Noise(aR, bR, shift), rounding, mask));
            aL = _mm_and_si128(_mm_mullo_epi32(aL, step), low31);
            aR = _mm_and_si128(_mm_mullo_epi32(aR, step), low31);
            bL = _mm_and_si128(_mm_mullo_epi32(bL, step), low31);
            bR = _mm_and_si128(_mm_mullo_epi32(bR, step), low31);
        }
        alignas(16) uint32_t tailA[8], tailB[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(tailA), _mm_unpacklo_epi32(aL, aR));
        _mm_store_si128(reinterpret_cast<__m128i*>(tailA + 4), _mm_unpackhi_epi32(aL, aR));
        _mm_store_si128(reinterpret_cast<__m128i*>(tailB), _mm_unpacklo_epi32(bL, bR));
        _mm_store_si128(reinterpret_cast<__m128i*>(tailB + 4), _mm_unpackhi_epi32(bL, bR));
        for (int j = 0; i < n; ++i, j += 2) {
            l[i] = dither::Quantise(l[i], dither::Noise(tailA[j], tailB[j], state.shift), state);
            r[i] = dither::Quantise(r[i], dither::Noise(tailA[j + 1], tailB[j + 1], state.shift), state);
        }
    }
    state.a = Jump(state.a, 2u * static_cast<unsigned>(n));
    state.b = Jump(state.b, 2u * static_cast<unsigned>(n));
}

constexpr Set kAvx2 = {
    [](const double* lineL, const double* lineR, double* level, double* peak, int n) {
        dynlanes::LevelLogs<lanes::F64x4>(lineL, lineR, level, peak, n);
    },
    [](const double* limitValue, double* gain, int n) { dynlanes::Gains<lanes::F64x4>(limitValue, gain, n); },
    DitherStereo,
};

} // namespace

const Set& Avx2Set()
{
    return kAvx2;
}

} // namespace laneruns

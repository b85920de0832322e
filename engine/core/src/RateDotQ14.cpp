#include "RateDot.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace rateconv {
namespace {

#if defined(__x86_64__)

// Adds and shifts are GCC vector operations: the intrinsics for them draw
// false uninitialised-value warnings from GCC 12's headers.
using Lanes16 = std::int32_t __attribute__((vector_size(64)));
using Lanes8 = std::int32_t __attribute__((vector_size(32)));
using Lanes4 = std::int32_t __attribute__((vector_size(16)));

// Lanes added pairwise, halving the vector each time.
__attribute__((always_inline)) inline std::int32_t Sum(Lanes4 v)
{
    const Lanes4 pairs = v + __builtin_shufflevector(v, v, 2, 3, 0, 1);
    return pairs[0] + pairs[1];
}

__attribute__((target("avx"), always_inline)) inline std::int32_t Sum(Lanes8 v)
{
    return Sum(__builtin_shufflevector(v, v, 0, 1, 2, 3) + __builtin_shufflevector(v, v, 4, 5, 6, 7));
}

__attribute__((target("avx512bw"), always_inline)) inline std::int32_t Sum(Lanes16 v)
{
    return Sum(__builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7) +
               __builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15));
}

__attribute__((target("avx512bw"), always_inline)) inline __m512i Load512(const std::int16_t* p)
{
    return _mm512_loadu_si512(p);
}

__attribute__((target("avx2"), always_inline)) inline __m256i Load256(const std::int16_t* p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((always_inline)) inline __m128i Load128(const std::int16_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

#define RATE_DOT_Q14_BODY(Lanes, LaneCount, Load, Madd)                                          \
    for (int n = 0; n < outputs; ++n) {                                                          \
        const std::int16_t* kernel = rows[n];                                                    \
        const std::int16_t* l = left + starts[n];                                                \
        Lanes sumLeft = {};                                                                      \
        if (right == nullptr) {                                                                  \
            for (int k = 0; k < count; k += 2 * LaneCount)                                       \
                sumLeft += (reinterpret_cast<Lanes>(Madd(Load(kernel + k), Load(l + k))) + 32) >> 6; \
        } else {                                                                                 \
            const std::int16_t* r = right + starts[n];                                           \
            Lanes sumRight = {};                                                                 \
            for (int k = 0; k < count; k += 2 * LaneCount) {                                     \
                const auto row = Load(kernel + k);                                               \
                sumLeft += (reinterpret_cast<Lanes>(Madd(row, Load(l + k))) + 32) >> 6;          \
                sumRight += (reinterpret_cast<Lanes>(Madd(row, Load(r + k))) + 32) >> 6;         \
            }                                                                                    \
            outRight[n] = Sum(sumRight);                                                         \
        }                                                                                        \
        outLeft[n] = Sum(sumLeft);                                                               \
    }

#define RATE_DOT_Q14_ARGS                                                                        \
    const std::int16_t *const *rows, const std::uint32_t *starts, int outputs, int count,        \
        const std::int16_t *left, const std::int16_t *right, std::int32_t *outLeft, std::int32_t *outRight

__attribute__((target("avx512bw"))) void DotAvx512(RATE_DOT_Q14_ARGS)
{
    RATE_DOT_Q14_BODY(Lanes16, 16, Load512, _mm512_madd_epi16)
}

__attribute__((target("avx2"))) void DotAvx2(RATE_DOT_Q14_ARGS)
{
    RATE_DOT_Q14_BODY(Lanes8, 8, Load256, _mm256_madd_epi16)
}

void DotSse2(RATE_DOT_Q14_ARGS)
{
    RATE_DOT_Q14_BODY(Lanes4, 4, Load128, _mm_madd_epi16)
}

#undef RATE_DOT_Q14_BODY
#undef RATE_DOT_Q14_ARGS

#else

void DotPlain(const std::int16_t* const* rows, const std::uint32_t* starts, int outputs, int count,
              const std::int16_t* left, const std::int16_t* right, std::int32_t* outLeft, std::int32_t* outRight)
{
    for (int n = 0; n < outputs; ++n) {
        for (int ch = 0; ch < (right != nullptr ? 2 : 1); ++ch) {
            const std::int16_t* frames = (ch == 0 ? left : right) + starts[n];
            std::int32_t sum = 0;
            for (int k = 0; k < count; k += 2)
                sum += (rows[n][k] * frames[k] + rows[n][k + 1] * frames[k + 1] + 32) >> 6;
            (ch == 0 ? outLeft : outRight)[n] = sum;
        }
    }
}

#endif

}  // namespace

std::vector<DotQ14> AvailableDotQ14()
{
#if defined(__x86_64__)
    std::vector<DotQ14> forms;
    if (__builtin_cpu_supports("avx512bw"))
        forms.push_back(DotAvx512);
    if (__builtin_cpu_supports("avx2"))
        forms.push_back(DotAvx2);
    forms.push_back(DotSse2);
    return forms;
#else
    return {DotPlain};
#endif
}

DotQ14 SelectDotQ14()
{
    static const DotQ14 chosen = AvailableDotQ14().front();
    return chosen;
}

}  // namespace rateconv

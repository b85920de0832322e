#include "RateDot.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace rateconv {
namespace {

#if defined(__x86_64__)

using Floats16 = float __attribute__((vector_size(64)));
using Floats8 = float __attribute__((vector_size(32)));
using Floats4 = float __attribute__((vector_size(16)));

// Lanes added pairwise, halving the vector each time.
__attribute__((always_inline)) inline float Sum(Floats4 v)
{
    const Floats4 pairs = v + __builtin_shufflevector(v, v, 2, 3, 0, 1);
    return pairs[0] + pairs[1];
}

__attribute__((target("avx"), always_inline)) inline float Sum(Floats8 v)
{
    return Sum(__builtin_shufflevector(v, v, 0, 1, 2, 3) + __builtin_shufflevector(v, v, 4, 5, 6, 7));
}

__attribute__((target("avx512f"), always_inline)) inline float Sum(Floats16 v)
{
    return Sum(__builtin_shufflevector(v, v, 0, 1, 2, 3, 4, 5, 6, 7) +
               __builtin_shufflevector(v, v, 8, 9, 10, 11, 12, 13, 14, 15));
}

__attribute__((target("avx512f"), always_inline)) inline Floats16 Load512(const float* p)
{
    return reinterpret_cast<Floats16>(_mm512_loadu_ps(p));
}

__attribute__((target("avx512f"), always_inline)) inline Floats16 MulAdd512(Floats16 a, Floats16 b, Floats16 c)
{
    return reinterpret_cast<Floats16>(_mm512_fmadd_ps(reinterpret_cast<__m512>(a), reinterpret_cast<__m512>(b),
                                                      reinterpret_cast<__m512>(c)));
}

__attribute__((target("avx512f"), always_inline)) inline Floats16 Splat512(float x)
{
    return reinterpret_cast<Floats16>(_mm512_set1_ps(x));
}

__attribute__((target("avx2,fma"), always_inline)) inline Floats8 Splat256(float x)
{
    return reinterpret_cast<Floats8>(_mm256_set1_ps(x));
}

__attribute__((always_inline)) inline Floats4 Splat128(float x)
{
    return reinterpret_cast<Floats4>(_mm_set1_ps(x));
}

__attribute__((target("avx2,fma"), always_inline)) inline Floats8 Load256(const float* p)
{
    return reinterpret_cast<Floats8>(_mm256_loadu_ps(p));
}

__attribute__((target("avx2,fma"), always_inline)) inline Floats8 MulAdd256(Floats8 a, Floats8 b, Floats8 c)
{
    return reinterpret_cast<Floats8>(_mm256_fmadd_ps(reinterpret_cast<__m256>(a), reinterpret_cast<__m256>(b),
                                                     reinterpret_cast<__m256>(c)));
}

__attribute__((always_inline)) inline Floats4 Load128(const float* p)
{
    return reinterpret_cast<Floats4>(_mm_loadu_ps(p));
}

__attribute__((always_inline)) inline Floats4 MulAdd128(Floats4 a, Floats4 b, Floats4 c)
{
    return a * b + c;
}

// Two sums per channel, so consecutive multiply-adds do not wait on each
// other; count is a multiple of 16, so at most one vector is left over.
#define RATE_DOT_FLOAT_BODY(Floats, LaneCount, Load, MulAdd)                                   \
    for (int n = 0; n < outputs; ++n) {                                                        \
        const float* kernel = rows[n];                                                         \
        const float* l = left + starts[n];                                                     \
        Floats left0 = {}, left1 = {};                                                         \
        int k = 0;                                                                             \
        if (right == nullptr) {                                                                \
            for (; k + 2 * LaneCount <= count; k += 2 * LaneCount) {                           \
                left0 = MulAdd(Load(kernel + k), Load(l + k), left0);                          \
                left1 = MulAdd(Load(kernel + k + LaneCount), Load(l + k + LaneCount), left1);  \
            }                                                                                  \
            if (k < count)                                                                     \
                left0 = MulAdd(Load(kernel + k), Load(l + k), left0);                          \
        } else {                                                                               \
            const float* r = right + starts[n];                                                \
            Floats right0 = {}, right1 = {};                                                   \
            for (; k + 2 * LaneCount <= count; k += 2 * LaneCount) {                           \
                const Floats row0 = Load(kernel + k);                                          \
                const Floats row1 = Load(kernel + k + LaneCount);                              \
                left0 = MulAdd(row0, Load(l + k), left0);                                      \
                left1 = MulAdd(row1, Load(l + k + LaneCount), left1);                          \
                right0 = MulAdd(row0, Load(r + k), right0);                                    \
                right1 = MulAdd(row1, Load(r + k + LaneCount), right1);                        \
            }                                                                                  \
            if (k < count) {                                                                   \
                const Floats row0 = Load(kernel + k);                                          \
                left0 = MulAdd(row0, Load(l + k), left0);                                      \
                right0 = MulAdd(row0, Load(r + k), right0);                                    \
            }                                                                                  \
            outRight[n] = Sum(right0 + right1);                                                \
        }                                                                                      \
        outLeft[n] = Sum(left0 + left1);                                                       \
    }

#define RATE_DOT_FLOAT_ARGS                                                                    \
    const float *const *rows, const std::uint32_t *starts, int outputs, int count, const float *left, \
        const float *right, float *outLeft, float *outRight

__attribute__((target("avx512f"))) void DotAvx512(RATE_DOT_FLOAT_ARGS)
{
    RATE_DOT_FLOAT_BODY(Floats16, 16, Load512, MulAdd512)
}

__attribute__((target("avx2,fma"))) void DotAvx2(RATE_DOT_FLOAT_ARGS)
{
    RATE_DOT_FLOAT_BODY(Floats8, 8, Load256, MulAdd256)
}

void DotSse(RATE_DOT_FLOAT_ARGS)
{
    RATE_DOT_FLOAT_BODY(Floats4, 4, Load128, MulAdd128)
}

#undef RATE_DOT_FLOAT_BODY
#undef RATE_DOT_FLOAT_ARGS

// Each column is loaded once for every instance and channel; `sums`
// columns are in flight, so consecutive multiply-adds on one sum do not
// wait on each other.
#define RATE_GROUP_FLOAT_LOOP(Floats, LaneCount, Load, MulAdd, Splat, Instances, Stereo)          \
    {                                                                                        \
        constexpr int parts = kGroupOutputs / LaneCount;                                     \
        constexpr int chains = Instances * parts * (Stereo ? 2 : 1);                         \
        constexpr int sums = chains >= 8 ? 1 : 8 / chains;                                   \
        Floats l[Instances][sums][parts] = {}, r[Instances][sums][parts] = {};               \
        const float* fl[Instances];                                                          \
        const float* fr[Instances];                                                          \
        for (int i = 0; i < Instances; ++i) {                                                \
            fl[i] = left + starts[i];                                                        \
            fr[i] = Stereo ? right + starts[i] : nullptr;                                    \
        }                                                                                    \
        int t = 0;                                                                           \
        for (; t + sums <= width; t += sums)                                                 \
            for (int s = 0; s < sums; ++s)                                                   \
                for (int p = 0; p < parts; ++p) {                                            \
                    const Floats c = Load(columns + (t + s) * kGroupOutputs + p * LaneCount); \
                    for (int i = 0; i < Instances; ++i) {                                    \
                        l[i][s][p] = MulAdd(c, Splat(fl[i][t + s]), l[i][s][p]);             \
                        if (Stereo)                                                          \
                            r[i][s][p] = MulAdd(c, Splat(fr[i][t + s]), r[i][s][p]);         \
                    }                                                                        \
                }                                                                            \
        for (; t < width; ++t)                                                               \
            for (int p = 0; p < parts; ++p) {                                                \
                const Floats c = Load(columns + t * kGroupOutputs + p * LaneCount);          \
                for (int i = 0; i < Instances; ++i) {                                        \
                    l[i][0][p] = MulAdd(c, Splat(fl[i][t]), l[i][0][p]);                     \
                    if (Stereo)                                                              \
                        r[i][0][p] = MulAdd(c, Splat(fr[i][t]), r[i][0][p]);                 \
                }                                                                            \
            }                                                                                \
        for (int i = 0; i < Instances; ++i)                                                  \
            for (int p = 0; p < parts; ++p) {                                                \
                for (int s = 1; s < sums; ++s) {                                             \
                    l[i][0][p] += l[i][s][p];                                                \
                    r[i][0][p] += r[i][s][p];                                                \
                }                                                                            \
                std::memcpy(outLeft[i] + p * LaneCount, &l[i][0][p], sizeof(Floats));       \
                if (Stereo)                                                                  \
                    std::memcpy(outRight[i] + p * LaneCount, &r[i][0][p], sizeof(Floats));   \
            }                                                                                \
    }

#define RATE_GROUP_FLOAT_BODY(Floats, LaneCount, Load, MulAdd, Splat)                      \
    if (instances == 2 && right != nullptr)                                                 \
        RATE_GROUP_FLOAT_LOOP(Floats, LaneCount, Load, MulAdd, Splat, 2, true)              \
    else if (instances == 2)                                                                \
        RATE_GROUP_FLOAT_LOOP(Floats, LaneCount, Load, MulAdd, Splat, 2, false)             \
    else if (right != nullptr)                                                              \
        RATE_GROUP_FLOAT_LOOP(Floats, LaneCount, Load, MulAdd, Splat, 1, true)              \
    else                                                                                    \
        RATE_GROUP_FLOAT_LOOP(Floats, LaneCount, Load, MulAdd, Splat, 1, false)

#define RATE_GROUP_FLOAT_ARGS                                                                              \
    const float *columns, int width, int instances, const std::uint32_t *starts, const float *left, \
        const float *right, float *const *outLeft, float *const *outRight

__attribute__((target("avx512f"))) void GroupAvx512(RATE_GROUP_FLOAT_ARGS)
{
    RATE_GROUP_FLOAT_BODY(Floats16, 16, Load512, MulAdd512, Splat512)
}

__attribute__((target("avx2,fma"))) void GroupAvx2(RATE_GROUP_FLOAT_ARGS)
{
    RATE_GROUP_FLOAT_BODY(Floats8, 8, Load256, MulAdd256, Splat256)
}

void GroupSse(RATE_GROUP_FLOAT_ARGS)
{
    RATE_GROUP_FLOAT_BODY(Floats4, 4, Load128, MulAdd128, Splat128)
}

#undef RATE_GROUP_FLOAT_LOOP
#undef RATE_GROUP_FLOAT_BODY
#undef RATE_GROUP_FLOAT_ARGS

#else

void DotPlain(const float* const* rows, const std::uint32_t* starts, int outputs, int count, const float* left,
              const float* right, float* outLeft, float* outRight)
{
    for (int n = 0; n < outputs; ++n) {
        for (int ch = 0; ch < (right != nullptr ? 2 : 1); ++ch) {
            const float* frames = (ch == 0 ? left : right) + starts[n];
            float sum = 0.0f;
            for (int k = 0; k < count; ++k)
                sum += rows[n][k] * frames[k];
            (ch == 0 ? outLeft : outRight)[n] = sum;
        }
    }
}

void GroupPlain(const float* columns, int width, int instances, const std::uint32_t* starts, const float* left,
                const float* right, float* const* outLeft, float* const* outRight)
{
    for (int i = 0; i < instances; ++i) {
        for (int ch = 0; ch < (right != nullptr ? 2 : 1); ++ch) {
            const float* frames = (ch == 0 ? left : right) + starts[i];
            float* out = ch == 0 ? outLeft[i] : outRight[i];
            for (int n = 0; n < kGroupOutputs; ++n) {
                float sum = 0.0f;
                for (int t = 0; t < width; ++t)
                    sum += columns[t * kGroupOutputs + n] * frames[t];
                out[n] = sum;
            }
        }
    }
}

#endif

}  // namespace

std::vector<DotFloat> AvailableDotFloat()
{
#if defined(__x86_64__)
    std::vector<DotFloat> forms;
    if (__builtin_cpu_supports("avx512f"))
        forms.push_back(DotAvx512);
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        forms.push_back(DotAvx2);
    forms.push_back(DotSse);
    return forms;
#else
    return {DotPlain};
#endif
}

DotFloat SelectDotFloat()
{
    static const DotFloat chosen = AvailableDotFloat().front();
    return chosen;
}

std::vector<GroupDotFloat> AvailableGroupDotFloat()
{
#if defined(__x86_64__)
    std::vector<GroupDotFloat> forms;
    if (__builtin_cpu_supports("avx512f"))
        forms.push_back(GroupAvx512);
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        forms.push_back(GroupAvx2);
    forms.push_back(GroupSse);
    return forms;
#else
    return {GroupPlain};
#endif
}

GroupDotFloat SelectGroupDotFloat()
{
    static const GroupDotFloat chosen = AvailableGroupDotFloat().front();
    return chosen;
}

}  // namespace rateconv

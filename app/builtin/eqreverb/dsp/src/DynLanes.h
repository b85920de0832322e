// The limiter's per-value conversions, for one value or a run of them: the
// detector level of a sample pair and the gain of a limiting value.
#pragma once

#include "eqreverb_dsp/LaneMath.h"

#include <immintrin.h>

namespace {
namespace dynlanes {

using namespace lanes;

// 10^(v x 9.63295986) = 2^(32 v) as e^(v x this).
constexpr double kGainExponent = 9.63295986 * 2.302585092994046;

inline double RoundToFloat(double x) { return static_cast<float>(x); }
inline F64x2 RoundToFloat(F64x2 x) { return (F64x2)_mm_cvtps_pd(_mm_cvtpd_ps((__m128d)x)); }
#ifdef __AVX2__
inline F64x4 RoundToFloat(F64x4 x) { return (F64x4)_mm256_cvtps_pd(_mm256_cvtpd_ps((__m256d)x)); }
#endif

// log2 of the larger magnitude, taken as a float floored at 1e-8, over 32:
// log units of the detector.
template <class V> inline V LevelLog(V lineL, V lineR)
{
    const V level = Max(Max(Abs(lineL), Abs(lineR)), Splat<V>(7e-15));
    const V v = Max(RoundToFloat(level), Splat<V>(static_cast<double>(1e-8f)));
    return RoundToFloat(Log2(v)) * (1.0 / 32.0);
}

template <class V> inline V GainOf(V limitValue)
{
    return Exp((Min(Splat<V>(0.0), limitValue) - 0.125) * kGainExponent);
}

// out[i] = f(a[i], b[i]) over n values, four vectors of V at a time: their
// chains are long, so several run side by side.
template <class V, class F> inline void Map(const double* a, const double* b, double* out, int n, F f)
{
    constexpr int w = sizeof(V) / sizeof(double);
    int i = 0;
    for (; i + 4 * w <= n; i += 4 * w) {
        const V y0 = f(Load<V>(a + i), Load<V>(b + i));
        const V y1 = f(Load<V>(a + i + w), Load<V>(b + i + w));
        const V y2 = f(Load<V>(a + i + 2 * w), Load<V>(b + i + 2 * w));
        const V y3 = f(Load<V>(a + i + 3 * w), Load<V>(b + i + 3 * w));
        Store(out + i, y0);
        Store(out + i + w, y1);
        Store(out + i + 2 * w, y2);
        Store(out + i + 3 * w, y3);
    }
    for (; i + w <= n; i += w)
        Store(out + i, f(Load<V>(a + i), Load<V>(b + i)));
    for (; i < n; ++i)
        out[i] = f(a[i], b[i]);
}

// level[i] = LevelLog(lineL[i], lineR[i]) over n values, and peak[i] the
// largest of level[i - 5..i]: level[-5..-1] hold the values before.
template <class V> inline void LevelLogs(const double* lineL, const double* lineR, double* level, double* peak, int n)
{
    Map<V>(lineL, lineR, level, n, [](auto l, auto r) { return LevelLog(l, r); });
    // Maxima are exact, so the order they are taken in does not show.
    constexpr int w = sizeof(V) / sizeof(double);
    int i = 0;
    for (; i + w <= n; i += w) {
        V m = Load<V>(level + i);
        for (int t = 1; t <= 5; ++t)
            m = Max(m, Load<V>(level + i - t));
        Store(peak + i, m);
    }
    for (; i < n; ++i) {
        double m = level[i];
        for (int t = 1; t <= 5; ++t)
            m = Max(m, level[i - t]);
        peak[i] = m;
    }
}

template <class V> inline void Gains(const double* limitValue, double* gain, int n)
{
    Map<V>(limitValue, limitValue, gain, n, [](auto v, auto) { return GainOf(v); });
}

} // namespace dynlanes
} // namespace

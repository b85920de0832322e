// exp and log2 in plain IEEE operations, with no fused multiply-add and no
// table, written once for a double and for vectors of doubles: a value gives
// the same bits alone or in any lane, on any instruction set.
#pragma once

#include <cstdint>
#include <cstring>

#include <immintrin.h>

// Unnamed: a translation unit built for a wider instruction set keeps its own
// copies instead of lending them to baseline code through the linker.
namespace {
namespace lanes {

typedef double F64x2 __attribute__((vector_size(16)));
typedef long long I64x2 __attribute__((vector_size(16)));
typedef double F64x4 __attribute__((vector_size(32)));
typedef long long I64x4 __attribute__((vector_size(32)));

template <class V> struct IntOf;
template <> struct IntOf<double> { using Type = long long; };
template <> struct IntOf<F64x2> { using Type = I64x2; };
template <> struct IntOf<F64x4> { using Type = I64x4; };
template <class V> using Int = typename IntOf<V>::Type;

template <class V> inline V Splat(double c) { return V{} + c; }
template <class V> inline V Load(const double* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class V> inline void Store(double* p, V v) { std::memcpy(p, &v, sizeof v); }
template <class V> inline Int<V> AsInt(V v)
{
    Int<V> i;
    std::memcpy(&i, &v, sizeof v);
    return i;
}
template <class V> inline V AsDouble(Int<V> i)
{
    V v;
    std::memcpy(&v, &i, sizeof v);
    return v;
}
// As std::min and std::max pick, NaNs and signed zeros included; always
// without a branch.
inline double Min(double a, double b) { return _mm_cvtsd_f64(_mm_min_sd(_mm_set_sd(b), _mm_set_sd(a))); }
inline double Max(double a, double b) { return _mm_cvtsd_f64(_mm_max_sd(_mm_set_sd(b), _mm_set_sd(a))); }
// a > b ? x : y without a branch.
inline double IfGreater(double a, double b, double x, double y)
{
    const __m128d greater = _mm_cmpgt_sd(_mm_set_sd(a), _mm_set_sd(b));
    return _mm_cvtsd_f64(_mm_or_pd(_mm_and_pd(greater, _mm_set_sd(x)), _mm_andnot_pd(greater, _mm_set_sd(y))));
}
inline F64x2 Min(F64x2 a, F64x2 b) { return (F64x2)_mm_min_pd((__m128d)b, (__m128d)a); }
inline F64x2 Max(F64x2 a, F64x2 b) { return (F64x2)_mm_max_pd((__m128d)b, (__m128d)a); }
#ifdef __AVX__
inline F64x4 Min(F64x4 a, F64x4 b) { return (F64x4)_mm256_min_pd((__m256d)b, (__m256d)a); }
inline F64x4 Max(F64x4 a, F64x4 b) { return (F64x4)_mm256_max_pd((__m256d)b, (__m256d)a); }
#endif
template <class V> inline V Abs(V v) { return AsDouble<V>(AsInt(v) & 0x7FFFFFFFFFFFFFFFLL); }

// Adding 1.5 x 2^52 leaves an integer's value in the low bits.
constexpr double kShift = 0x1.8p52;
constexpr long long kShiftBits = 0x4338000000000000LL;

// e^x within 2 ulp for x in [-708, 709], clamped outside (e^-708 for -inf).
template <class V> inline V Exp(V x)
{
    constexpr double kLog2e = 1.4426950408889634;
    // ln 2 in two parts, the first exact times any k below 2^21.
    constexpr double kLn2Hi = 6.93147180369123816490e-01;
    constexpr double kLn2Lo = 1.90821492927058770002e-10;
    x = Min(Max(x, Splat<V>(-708.0)), Splat<V>(709.0));
    const V t = x * kLog2e + kShift;
    const V k = t - kShift;
    const V r = (x - k * kLn2Hi) - k * kLn2Lo;
    // Taylor to r^13 on |r| <= 0.35 (the remainder is below 1e-17), summed
    // in pairs, quads and eights for a short chain.
    const V r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
    const V p01 = r + 1.0, p23 = r * (1.0 / 6.0) + 0.5;
    const V p45 = r * (1.0 / 120.0) + 1.0 / 24.0, p67 = r * (1.0 / 5040.0) + 1.0 / 720.0;
    const V p89 = r * (1.0 / 362880.0) + 1.0 / 40320.0, p1011 = r * (1.0 / 39916800.0) + 1.0 / 3628800.0;
    const V p1213 = r * (1.0 / 6227020800.0) + 1.0 / 479001600.0;
    const V p03 = p23 * r2 + p01, p47 = p67 * r2 + p45, p811 = p1011 * r2 + p89;
    const V p07 = p47 * r4 + p03, p813 = p1213 * r4 + p811;
    const V p = p813 * r8 + p07;
    const Int<V> exponent = (AsInt(t) - kShiftBits + 1023) << 52;
    return p * AsDouble<V>(exponent);
}

// log2 x within 1e-12 for positive normal x, enough for a float's log2 to
// round as the exact value's but within that of a rounding boundary; finite
// for every input.
template <class V> inline V Log2(V x)
{
    constexpr long long kSqrtHalfBits = 0x3FE6A09E667F3BCDLL;
    constexpr long long kExponentBits = static_cast<long long>(0xFFF0000000000000ULL);
    constexpr double kInvLn2 = 1.4426950408889634;
    // x = 2^k z with z in [sqrt 1/2, sqrt 2).
    const Int<V> bits = AsInt(x);
    const Int<V> offset = bits - kSqrtHalfBits;
    const Int<V> k = offset >> 52;
    const V z = AsDouble<V>(bits - (offset & kExponentBits));
    const V kd = AsDouble<V>(k + kShiftBits) - kShift;
    // ln z = 2 atanh s, s = (z - 1) / (z + 1), |s| <= 0.172: the odd powers
    // to s^13 (the rest is below 5e-13), summed in pairs and quads for a
    // short chain.
    const V f = z - 1.0;
    const V s = f / (f + 2.0);
    const V s2 = s * s, s4 = s2 * s2, s8 = s4 * s4;
    const V p01 = s2 * (2.0 / 3.0) + 2.0, p23 = s2 * (2.0 / 7.0) + 2.0 / 5.0;
    const V p45 = s2 * (2.0 / 11.0) + 2.0 / 9.0;
    const V p03 = p23 * s4 + p01, p46 = (2.0 / 13.0) * s4 + p45;
    const V p = p46 * s8 + p03;
    return kd + (s * p) * kInvLn2;
}

} // namespace lanes
} // namespace

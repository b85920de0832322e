// The output quantiser's word and its triangular dither: two generators
// multiplying modulo 2^31, whose sum is the noise, and the reduction of a
// sample to the word.
#pragma once

#include <cstdint>

#include <emmintrin.h>

struct DitherState {
    uint32_t a = 1;
    uint32_t b = 5;
    int shift = 25;
    int32_t rounding = 32;
    int32_t mask = -64;
};

namespace dither {

constexpr uint32_t kMultiplier = 65539u;
constexpr double kFixedScale = 1.0 / 536870912.0; // 2^-29

inline uint32_t Advance(uint32_t s) { return (s * kMultiplier) & 0x7FFFFFFFu; }

// (a + b - 2^31) >> shift, taken in 32 bits.
inline int32_t Noise(uint32_t a, uint32_t b, int shift)
{
    return static_cast<int32_t>(a + b + 0x80000000u) >> shift;
}

// Clamped at +-4 to the ends of the 30-bit range; the truncation of
// x 2^29 - 1 otherwise (the processor's, so a NaN gives the lowest value).
inline int32_t ToFixed(double x)
{
    if (x >= 4.0)
        return 536870911;
    if (x <= -4.0)
        return -536870912;
    return _mm_cvttsd_si32(_mm_set_sd(x * 536870911.0));
}

// The word's sample for x with this noise; the sum wraps as the processor's does.
inline double Quantise(double x, int32_t noise, const DitherState& s)
{
    const uint32_t sum = static_cast<uint32_t>(ToFixed(x)) + static_cast<uint32_t>(s.rounding)
                         + static_cast<uint32_t>(noise);
    return static_cast<int32_t>(sum & static_cast<uint32_t>(s.mask)) * kFixedScale;
}

inline int32_t NextNoise(DitherState& s)
{
    s.a = Advance(s.a);
    s.b = Advance(s.b);
    return Noise(s.a, s.b, s.shift);
}

} // namespace dither

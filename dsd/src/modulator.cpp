#include "Modulator.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vxdsd {
namespace {

// 1 for a clear sign bit (+0 included), 0 otherwise, without a branch: the
// bit is as likely one as the other.
inline unsigned SignClear(double v)
{
    std::uint64_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    return static_cast<unsigned>(~raw >> 63);
}

inline unsigned BitPosition(bool msb, unsigned k)
{
    return msb ? 7 - k : k;
}

// The seventh-order loop, eight samples to a byte, its state in locals (the
// eighth coefficients are zero by construction). The older states' terms are
// summed apart from the newest one's, so that each sample waits on one
// multiply and add for v and one add and subtract for the new state.
template <bool Msb>
void SeventhOrder(const ModulatorCoefficients& c, ModulatorState& st, const float* in, unsigned char* out,
                  std::size_t len, std::size_t step)
{
    const double a0 = c.a[0], a1 = c.a[1], a2 = c.a[2], a3 = c.a[3], a4 = c.a[4], a5 = c.a[5], a6 = c.a[6];
    const double b0 = c.b[0], b1 = c.b[1], b2 = c.b[2], b3 = c.b[3], b4 = c.b[4], b5 = c.b[5], b6 = c.b[6];
    double s0 = st[0], s1 = st[1], s2 = st[2], s3 = st[3], s4 = st[4], s5 = st[5], s6 = st[6], s7 = st[7];
    for (std::size_t i = 0; i < len; i += 8) {
        const unsigned samples = static_cast<unsigned>(len - i < 8 ? len - i : 8);
        unsigned byte = 0;
        for (unsigned k = 0; k < samples; ++k) {
            const double olderA = ((static_cast<double>(in[i + k]) + a1 * s1) + (a2 * s2 + a3 * s3)) +
                                  ((a4 * s4 + a5 * s5) + a6 * s6);
            const double olderB = ((b1 * s1 + b2 * s2) + (b3 * s3 + b4 * s4)) + (b5 * s5 + b6 * s6);
            double v = olderA + a0 * s0;
            const double feedback = olderB + b0 * s0;
            // The clamp acts only on overload: a branch that is almost never taken.
            if (__builtin_expect(v >= 2.0, 0))
                v = 2.0;
            else if (__builtin_expect(v <= -2.0, 0))
                v = -2.0;
            byte |= SignClear(v) << BitPosition(Msb, k);
            s7 = s6;
            s6 = s5;
            s5 = s4;
            s4 = s3;
            s3 = s2;
            s2 = s1;
            s1 = s0;
            s0 = (v + feedback) - std::copysign(1.0, v);
        }
        *out = static_cast<unsigned char>(byte);
        out += step;
    }
    st = {s0, s1, s2, s3, s4, s5, s6, s7};
}

void SecondOrder(ModulatorState& st, const float* in, unsigned char* out, std::size_t len, std::size_t step)
{
    double s0 = st[0], s1 = st[1];
    for (std::size_t i = 0; i < len; i += 8) {
        const unsigned samples = static_cast<unsigned>(len - i < 8 ? len - i : 8);
        unsigned byte = 0;
        for (unsigned k = 0; k < samples; ++k) {
            const double v = static_cast<double>(in[i + k]) + 2.0 * s0 - s1;
            byte |= SignClear(v) << BitPosition(true, k);
            s1 = s0;
            s0 = v - std::copysign(1.0, v);
        }
        *out = static_cast<unsigned char>(byte);
        out += step;
    }
    st[0] = s0;
    st[1] = s1;
}

} // namespace

ModulatorCoefficients MakeModulatorCoefficients(int phaseCount)
{
    const int k = phaseCount == 1 ? 64 : phaseCount;
    const double w = 6.283185307 / k * 0.5;
    const double c1 = 2 * std::cos(0.95 * w), c2 = 2 * std::cos(0.74 * w), c3 = 2 * std::cos(0.42 * w);
    const double s = c1 + c2 + c3, p = c1 * c2 + c1 * c3 + c2 * c3, q = c1 * c2 * c3;
    const double n3 = -(3 + 2 * s + p + q);
    const std::array<double, 8> n{1, -(1 + s), 3 + s + p, n3, -n3, -(3 + s + p), 1 + s, -1};
    std::array<double, 8> d{};
    // (1 - 0.85 z^-1)^7
    double binomial = 1.0;
    for (int i = 0; i < 8; ++i) {
        d[static_cast<std::size_t>(i)] = binomial * std::pow(-0.85, i);
        binomial = binomial * (7 - i) / (i + 1);
    }
    ModulatorCoefficients c;
    for (std::size_t i = 0; i < 7; ++i) {
        c.a[i] = d[i + 1] - n[i + 1];
        c.b[i] = -d[i + 1];
    }
    return c;
}

void ModulateMSB(const ModulatorCoefficients& c, ModulatorState& state, const float* in, unsigned char* out,
                 std::size_t len, std::size_t step, bool secondOrder)
{
    if (secondOrder)
        SecondOrder(state, in, out, len, step);
    else
        SeventhOrder<true>(c, state, in, out, len, step);
}

void ModulateLSB(const ModulatorCoefficients& c, ModulatorState& state, const float* in, unsigned char* out,
                 std::size_t len, std::size_t step)
{
    SeventhOrder<false>(c, state, in, out, len, step);
}

} // namespace vxdsd

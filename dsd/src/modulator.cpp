#include "Modulator.h"

#include <cmath>

namespace vxdsd {
namespace {

// The seventh-order loop over a block with its state in locals; the eighth
// coefficients are zero by construction. Both sums use the old state.
template <typename Emit>
void SeventhOrderBlock(const ModulatorCoefficients& c, ModulatorState& st, const float* in, std::size_t len, Emit emit)
{
    const double a0 = c.a[0], a1 = c.a[1], a2 = c.a[2], a3 = c.a[3], a4 = c.a[4], a5 = c.a[5], a6 = c.a[6];
    const double b0 = c.b[0], b1 = c.b[1], b2 = c.b[2], b3 = c.b[3], b4 = c.b[4], b5 = c.b[5], b6 = c.b[6];
    double s0 = st[0], s1 = st[1], s2 = st[2], s3 = st[3], s4 = st[4], s5 = st[5], s6 = st[6], s7 = st[7];
    for (std::size_t i = 0; i < len; ++i) {
        // The older states' terms do not wait for the newest one.
        const double restA = ((a1 * s1 + a2 * s2) + (a3 * s3 + a4 * s4)) + (a5 * s5 + a6 * s6);
        const double restB = ((b1 * s1 + b2 * s2) + (b3 * s3 + b4 * s4)) + (b5 * s5 + b6 * s6);
        double v = (static_cast<double>(in[i]) + restA) + a0 * s0;
        const double feedback = restB + b0 * s0;
        v = v >= 2.0 ? 2.0 : v <= -2.0 ? -2.0 : v;
        const int bit = std::signbit(v) ? 0 : 1;
        s7 = s6;
        s6 = s5;
        s5 = s4;
        s4 = s3;
        s3 = s2;
        s2 = s1;
        s1 = s0;
        s0 = v - (bit ? 1.0 : -1.0) + feedback;
        emit(i, bit);
    }
    st = {s0, s1, s2, s3, s4, s5, s6, s7};
}

inline int SecondOrder(ModulatorState& s, double x)
{
    const double v = x + 2.0 * s[0] - s[1];
    const int bit = std::signbit(v) ? 0 : 1;
    s[1] = s[0];
    s[0] = v - (bit ? 1.0 : -1.0);
    return bit;
}

// Packs bits eight to a byte at out[0], out[step], ...; a partial last group
// is padded with zero bits.
template <bool Msb> struct BytePacker {
    unsigned char* out;
    std::size_t step;
    unsigned byte = 0;

    void operator()(std::size_t i, int bit)
    {
        const unsigned k = static_cast<unsigned>(i % 8);
        byte |= static_cast<unsigned>(bit) << (Msb ? 7 - k : k);
        if (k == 7) {
            *out = static_cast<unsigned char>(byte);
            out += step;
            byte = 0;
        }
    }
    void Finish(std::size_t len)
    {
        if (len % 8)
            *out = static_cast<unsigned char>(byte);
    }
};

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
    BytePacker<true> pack{out, step};
    if (secondOrder) {
        for (std::size_t i = 0; i < len; ++i)
            pack(i, SecondOrder(state, static_cast<double>(in[i])));
    } else {
        SeventhOrderBlock(c, state, in, len, [&](std::size_t i, int bit) { pack(i, bit); });
    }
    pack.Finish(len);
}

void ModulateLSB(const ModulatorCoefficients& c, ModulatorState& state, const float* in, unsigned char* out,
                 std::size_t len, std::size_t step)
{
    BytePacker<false> pack{out, step};
    SeventhOrderBlock(c, state, in, len, [&](std::size_t i, int bit) { pack(i, bit); });
    pack.Finish(len);
}

} // namespace vxdsd

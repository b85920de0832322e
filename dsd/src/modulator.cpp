#include "Modulator.h"

#include <cmath>

namespace vxdsd {
namespace {

// One sample of the seventh-order loop; returns the output bit.
inline int SeventhOrder(const ModulatorCoefficients& c, ModulatorState& s, double x)
{
    double v = x;
    double feedback = 0.0;
    for (int k = 0; k < 8; ++k) {
        v += c.a[static_cast<std::size_t>(k)] * s[static_cast<std::size_t>(k)];
        feedback += c.b[static_cast<std::size_t>(k)] * s[static_cast<std::size_t>(k)];
    }
    if (v >= 2.0)
        v = 2.0;
    else if (v <= -2.0)
        v = -2.0;
    const int bit = std::signbit(v) ? 0 : 1;
    const double y = bit ? 1.0 : -1.0;
    for (int k = 7; k > 0; --k)
        s[static_cast<std::size_t>(k)] = s[static_cast<std::size_t>(k - 1)];
    s[0] = v - y + feedback;
    return bit;
}

inline int SecondOrder(ModulatorState& s, double x)
{
    const double v = x + 2.0 * s[0] - s[1];
    const int bit = std::signbit(v) ? 0 : 1;
    s[1] = s[0];
    s[0] = v - (bit ? 1.0 : -1.0);
    return bit;
}

template <bool Msb, typename Loop>
void Pack(const float* in, unsigned char* out, std::size_t len, std::size_t step, Loop loop)
{
    for (std::size_t i = 0; i < len; i += 8, out += step) {
        unsigned byte = 0;
        for (unsigned k = 0; k < 8; ++k) {
            const int bit = loop(i + k < len ? static_cast<double>(in[i + k]) : 0.0);
            byte |= static_cast<unsigned>(bit) << (Msb ? 7 - k : k);
        }
        *out = static_cast<unsigned char>(byte);
    }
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
        Pack<true>(in, out, len, step, [&](double x) { return SecondOrder(state, x); });
    else
        Pack<true>(in, out, len, step, [&](double x) { return SeventhOrder(c, state, x); });
}

void ModulateLSB(const ModulatorCoefficients& c, ModulatorState& state, const float* in, unsigned char* out,
                 std::size_t len, std::size_t step)
{
    Pack<false>(in, out, len, step, [&](double x) { return SeventhOrder(c, state, x); });
}

} // namespace vxdsd

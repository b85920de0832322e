#include "KaiserDesign.h"

#include <cmath>
#include <cstdint>

namespace vxdsd {
namespace {

constexpr double Pi = 3.1415926535;

// Symmetric windowed sinc around centre c: the shape both designs share.
void FillWindowedSinc(std::vector<double>& taps, int c, double beta, double centre, double sincScale, double step)
{
    const double i0Beta = BesselI0(beta);
    taps[static_cast<std::size_t>(c)] = centre;
    for (int l = 1; l <= c; ++l) {
        const double r = static_cast<double>(l) / c;
        const double window = BesselI0(beta * std::sqrt(1.0 - r * r)) / i0Beta;
        const double v = window * std::sin(sincScale * l) / (Pi * l / step);
        taps[static_cast<std::size_t>(c + l)] = v;
        taps[static_cast<std::size_t>(c - l)] = v;
    }
}

} // namespace

double BesselI0(double x)
{
    double sum = 1.0;
    double power = 1.0;
    std::uint32_t factorial = 1;
    for (std::uint32_t i = 1; i <= 20; ++i) {
        power *= x / 2.0;
        factorial *= i;
        const double term = power / static_cast<double>(static_cast<std::int32_t>(factorial));
        sum += term * term;
    }
    return sum;
}

double KaiserBeta(double a)
{
    if (a <= 21)
        return 0.0;
    if (a < 50)
        return 0.5842 * std::pow(a - 21, 0.4) + 0.07886 * (a - 21);
    return 0.1102 * (a - 8.7);
}

KaiserLowpass DesignKaiserLowpass(int dsdRate, double fs, double fc, int g, double a, int w)
{
    double d = 2.0 * fc / fs;
    if (fc >= 352800)
        d = fc / fs;
    if (fc == 22050 || fc == 24000)
        d = 0.1;
    const int n = static_cast<int>(a <= 21 ? std::ceil(0.9222 / d + 1) : std::ceil((a - 7.95) / (14.36 * d) + 1));
    int h = (w / g) | 1;
    if (h >= n)
        h = n | 1;
    const double e = std::floor(dsdRate / 2822400.0);
    const double f = fc >= 88200 * e ? std::min(fc, 43750 * e) : fc;
    const int c = g * h / 2;
    KaiserLowpass out;
    out.taps.assign(static_cast<std::size_t>(g) * h + 1, 0.0);
    FillWindowedSinc(out.taps, c, KaiserBeta(a), 2.0 * g * f / fs, 2.0 * Pi * f / fs, g);
    out.tapCount = (h + 1) * g;
    return out;
}

KaiserLowpass DesignInterpolatorPrototype(int /*dsdRate*/, double fs, double fc, int phases)
{
    const double a = 90;
    const double delta = fc <= 24000 ? 0.1 : fc / fs;
    const double nk = std::ceil(82.05 / (delta * 14.36) + 1);
    int f = (3072 / phases) | 1;
    if (f >= static_cast<int>(nk))
        f = static_cast<int>(nk) | 1;
    const double d = phases * fc * 0.125 / fs;
    const int half = f * phases / 2;
    KaiserLowpass out;
    out.taps.assign(static_cast<std::size_t>(f) * phases + 1, 0.0);
    FillWindowedSinc(out.taps, half, KaiserBeta(a), d, d * Pi / phases, phases);
    out.tapCount = (f + 1) * phases;
    return out;
}

} // namespace vxdsd

// The magnitude response of a decimation plan, from its designed taps.
#pragma once

#include "DecimationPlan.h"

#include <cmath>
#include <complex>
#include <vector>

inline double PlanResponse(const vxdsd::DecimationPlan& p, double frequency)
{
    std::complex<double> sum;
    const double w = 2 * M_PI * frequency / (static_cast<double>(p.dsdRate) * p.l);
    for (std::size_t n = 0; n < p.prototype.size(); ++n)
        sum += static_cast<double>(p.prototype[n]) * std::polar(1.0, -w * static_cast<double>(n));
    if (p.form == vxdsd::DecimationForm::Direct)
        return std::abs(sum); // the direct form's taps carry the gain
    // Zero-stuffing to L times the rate leaves 1/L of the signal in the base band.
    return std::abs(sum) * p.gain / p.l;
}

// sum over n of taps[n] x e^(-i w n), the rotation advanced by multiplication.
template <typename Taps> double Magnitude(const Taps& taps, double w)
{
    const std::complex<double> step = std::polar(1.0, -w);
    std::complex<double> rotation = 1, sum;
    for (std::size_t n = 0; n < taps.size(); ++n) {
        sum += static_cast<double>(taps[n]) * rotation;
        rotation *= step;
    }
    return std::abs(sum);
}

// The cascade's first stage at the DSD rate, 1 at DC.
inline double FirstStageResponse(const vxdsd::CascadePlan& p, double frequency)
{
    return Magnitude(p.first, 2 * M_PI * frequency / p.dsdRate) / Magnitude(p.first, 0);
}

// The second stage's prototype, put back together from its phase tables, at
// l2 times the middle rate, 1 at DC.
inline std::vector<double> SecondStagePrototype(const vxdsd::CascadePlan& p)
{
    std::vector<double> h(static_cast<std::size_t>(p.l2) * static_cast<std::size_t>(p.phaseTaps));
    for (int phase = 0; phase < p.l2; ++phase)
        for (int i = 0; i < p.phaseTaps; ++i)
            h[static_cast<std::size_t>(phase + (p.phaseTaps - 1 - i) * p.l2)] =
                p.tables[static_cast<std::size_t>(phase)][static_cast<std::size_t>(i)];
    return h;
}

inline double SecondStageResponse(const vxdsd::CascadePlan& p, const std::vector<double>& h, double frequency)
{
    return Magnitude(h, 2 * M_PI * frequency / (static_cast<double>(p.pcmRate) * p.m2)) / Magnitude(h, 0);
}

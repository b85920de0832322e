// The magnitude response of a decimation plan, from its designed taps.
#pragma once

#include "DecimationPlan.h"

#include <cmath>
#include <complex>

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

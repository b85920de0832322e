// Frequency responses of the filter units, read from their stored
// coefficients, and measured ones from sines run through them.
#pragma once

#include <cmath>
#include <complex>

namespace eqreverb_test {

// Gain of one stored biquad (b0s, b1s, b2s, a1s, a2s) at f Hz, without the owner's output scale.
inline std::complex<double> StoredResponse(const double* c, double f, double fs)
{
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * f / fs);
    const std::complex<double> z2 = z1 * z1;
    return 2.0 * (c[0] + c[1] * z1 + c[2] * z2) / (1.0 - 2.0 * c[3] * z1 - 2.0 * c[4] * z2);
}

inline double Db(double v)
{
    return 20.0 * std::log10(v);
}

// The steady-state gain in dB of process() for a sine at f Hz.
template <class Process>
double MeasuredGainDb(Process process, double f, double fs)
{
    const int settle = static_cast<int>(fs / 2), length = static_cast<int>(fs / 4);
    double inEnergy = 0.0, outEnergy = 0.0;
    for (int i = 0; i < settle + length; ++i) {
        const double x = 0.25 * std::sin(2.0 * M_PI * f * i / fs);
        const double y = process(x);
        if (i >= settle) {
            inEnergy += x * x;
            outEnergy += y * y;
        }
    }
    return 10.0 * std::log10(outEnergy / inEnergy);
}

} // namespace eqreverb_test

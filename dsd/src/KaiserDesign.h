// The Kaiser-window low-pass prototypes of both conversion directions.
#pragma once

#include <vector>

namespace vxdsd {

// 1 + sum over i = 1..20 of ((x/2)^i / f_i)^2 with f_i = i! taken modulo 2^32
// as a signed 32-bit value, which narrows the window against the true Bessel
// function above x of about 5 (the plans normalise their gain to the taps).
double BesselI0(double x);

struct KaiserLowpass {
    int tapCount = 0;           // T = (h + 1) x g, what stages and kernels use
    std::vector<double> taps;   // g x h + 1 designed taps
};

// dsdRate sets the cut-off limit; fs is the design rate, fc the cut-off, g the
// phase count, attenuation in dB, w the length budget in taps.
KaiserLowpass DesignKaiserLowpass(int dsdRate, double fs, double fc, int g, double attenuation, int w);

// The interpolation prototype of the PCM to DSD direction (attenuation 90 dB).
KaiserLowpass DesignInterpolatorPrototype(int dsdRate, double fs, double fc, int phases);

double KaiserBeta(double attenuation);

} // namespace vxdsd

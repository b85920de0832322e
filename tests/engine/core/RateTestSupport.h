// Shorthands for driving the engine's rate converter in tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "PcmFormat.h"
#include "PcmSamples.h"
#include "RateStream.h"
#include "SineFit.h"
#include "VxWaveCore/RateConverter.h"

inline WAVEFORMATEX RateFormat(WORD channels, DWORD rate, WORD bits, bool isFloat = false)
{
    WAVEFORMATEX f = PcmFormat(channels, rate, bits);
    if (isFloat)
        f.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
    return f;
}

// Converts a whole stream with the points a negotiator would ask for.
inline RateStreamResult ConvertWithEngine(RateStreamSpec setup, const std::vector<unsigned char>& input)
{
    if (setup.points == 0 && setup.pointsMode == 0)
        setup.points = static_cast<std::uint16_t>(wvGetIPPoints(static_cast<int>(setup.destination.nSamplesPerSec)));
    return RunRateStream(&wvFormatConverterCallbackFunc, setup, input);
}

inline std::size_t FramesOf(const RateStreamResult& r, const WAVEFORMATEX& format)
{
    return r.output.size() / format.nBlockAlign;
}

// Amplitude of a sine of `hertz` in one channel of the output, and what the
// fit leaves over, both relative to full scale; edges are left out.
inline SineFitResult FitOutput(const RateStreamResult& r, const WAVEFORMATEX& format, int channel,
                               const std::vector<double>& hertz)
{
    const auto channels =
        DecodeSamples(r.output, format.nChannels, format.wBitsPerSample / 8, format.wFormatTag == WAVE_FORMAT_IEEE_FLOAT);
    std::vector<double> cycles;
    for (double f : hertz)
        cycles.push_back(f / format.nSamplesPerSec);
    const std::size_t edge = format.nSamplesPerSec / 20;
    return FitSines(channels[channel], cycles, edge, channels[channel].size() - edge);
}

// Gain at `hertz` of the one-pole low-pass that follows the interpolator when
// the rate goes up, its cut-off at the lower Nyquist frequency:
// H(z) = (1 - a) / 2 x (1 + 1/z) / (1 - a / z), a = (1 - |sin w|) / cos w.
inline double PostFilterGain(double hertz, double from, double to)
{
    if (from >= to)
        return 1.0;
    const double w = 2.0 * M_PI * std::max(20.0, std::min(from, to) / 2) / to;
    const double a = std::cos(w) != 0.0 ? (1.0 - std::fabs(std::sin(w))) / std::cos(w) : 0.0;
    const std::complex<double> z1 = std::polar(1.0, -2.0 * M_PI * hertz / to);
    return std::abs((1.0 - a) / 2 * (1.0 + z1) / (1.0 - a * z1));
}

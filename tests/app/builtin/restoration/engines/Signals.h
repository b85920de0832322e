// Generated test signals: tones, a buzz with harmonics, white noise.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace signals {

inline std::vector<float> Tone(int length, double rate, double hz, double amplitude)
{
    std::vector<float> x(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        x[static_cast<size_t>(i)] = static_cast<float>(amplitude * std::sin(2 * M_PI * hz * i / rate));
    return x;
}

// Uniform noise of the given peak, fixed seed.
inline void AddNoise(std::vector<float>& x, double peak, uint32_t seed = 7)
{
    for (float& v : x) {
        seed = seed * 1664525u + 1013904223u;
        v += static_cast<float>(peak * (static_cast<double>(seed) / 2147483648.0 - 1.0));
    }
}

// A buzz whose fundamental moves linearly from startHz to endHz, harmonics
// at 1/k of the fundamental's amplitude.
inline std::vector<double> Buzz(int length, double rate, double startHz, double endHz, double amplitude,
                                int harmonics)
{
    std::vector<double> x(static_cast<size_t>(length));
    double phase = 0.0;
    for (int i = 0; i < length; ++i) {
        const double hz = startHz + (endHz - startHz) * i / length;
        double v = 0.0;
        for (int k = 1; k <= harmonics; ++k)
            v += std::sin(k * phase) / k;
        x[static_cast<size_t>(i)] = amplitude * v;
        phase += 2 * M_PI * hz / rate;
    }
    return x;
}

} // namespace signals

// Test signals in any PCM layout, and closed-form measurements of a sine.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "win32/mmreg.h"

inline constexpr double kPi = 3.14159265358979323846;

inline int SampleBytes(const WAVEFORMATEX& f)
{
    return f.wBitsPerSample / 8;
}

// One sample in the layout of f: integers full scale at 2^(bits-1) (8-bit
// unsigned around 128), floats normalised.
inline void PutSample(const WAVEFORMATEX& f, unsigned char* p, double v)
{
    if (f.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) {
        const float x = static_cast<float>(v);
        std::memcpy(p, &x, 4);
        return;
    }
    const int bits = f.wBitsPerSample;
    const double scale = std::ldexp(1.0, bits - 1);
    const double lo = -scale, hi = scale - 1;
    auto s = static_cast<std::int64_t>(std::clamp(std::round(v * scale), lo, hi));
    if (bits == 8)
        s += 128;
    for (int i = 0; i < bits / 8; ++i)
        p[i] = static_cast<unsigned char>(static_cast<std::uint64_t>(s) >> (8 * i));
}

inline double GetSample(const WAVEFORMATEX& f, const unsigned char* p)
{
    if (f.wFormatTag == WAVE_FORMAT_IEEE_FLOAT) {
        float x;
        std::memcpy(&x, p, 4);
        return x;
    }
    const int bits = f.wBitsPerSample;
    std::uint64_t u = 0;
    for (int i = bits / 8 - 1; i >= 0; --i)
        u = (u << 8) | p[i];
    std::int64_t s = bits == 8 ? static_cast<std::int64_t>(u) - 128
                               : static_cast<std::int64_t>(u << (64 - bits)) >> (64 - bits);
    return static_cast<double>(s) / std::ldexp(1.0, bits - 1);
}

// Channel c of `frames` frames: interleaved in `data`, or the channel's own
// buffer when planes are given.
inline std::vector<double> Channel(const WAVEFORMATEX& f, const void* data, int frames, int c, bool planar = false)
{
    std::vector<double> out(static_cast<std::size_t>(std::max(frames, 0)));
    const auto* p = static_cast<const unsigned char*>(data);
    const int stride = planar ? SampleBytes(f) : f.nBlockAlign;
    const int offset = planar ? 0 : c * SampleBytes(f);
    for (int i = 0; i < frames; ++i)
        out[static_cast<std::size_t>(i)] = GetSample(f, p + static_cast<std::ptrdiff_t>(i) * stride + offset);
    return out;
}

// A sine of `cycles` per frame on every channel (the right one phase-shifted),
// interleaved, or as two planes when planar.
struct SineBlock {
    std::vector<unsigned char> interleaved;
    std::vector<unsigned char> left;
    std::vector<unsigned char> right;
};

inline SineBlock MakeSine(const WAVEFORMATEX& f, int frames, double cycles, double amplitude)
{
    SineBlock out;
    const int b = SampleBytes(f);
    out.interleaved.resize(static_cast<std::size_t>(frames) * f.nBlockAlign);
    out.left.resize(static_cast<std::size_t>(frames) * b);
    out.right.resize(static_cast<std::size_t>(frames) * b);
    for (int i = 0; i < frames; ++i) {
        const double l = amplitude * std::sin(2 * kPi * cycles * i);
        const double r = amplitude * std::sin(2 * kPi * cycles * i + 1.0);
        PutSample(f, &out.interleaved[static_cast<std::size_t>(i) * f.nBlockAlign], l);
        if (f.nChannels == 2)
            PutSample(f, &out.interleaved[static_cast<std::size_t>(i) * f.nBlockAlign + b], r);
        PutSample(f, &out.left[static_cast<std::size_t>(i) * b], l);
        PutSample(f, &out.right[static_cast<std::size_t>(i) * b], f.nChannels == 2 ? r : l);
    }
    return out;
}

// Least-squares fit of a sine of known frequency over [from, to).
struct SineFit {
    double amplitude;
    double residualRms;
    // The worst single deviation: a dropped or repeated frame shows here.
    double residualPeak;
    // Of amplitude x sin(2 pi cycles i + phase).
    double phase;
};

inline SineFit FitSine(const std::vector<double>& x, double cycles, std::size_t from, std::size_t to)
{
    double ss = 0, sc = 0, cc = 0, xs = 0, xc = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double s = std::sin(2 * kPi * cycles * static_cast<double>(i));
        const double c = std::cos(2 * kPi * cycles * static_cast<double>(i));
        ss += s * s;
        sc += s * c;
        cc += c * c;
        xs += x[i] * s;
        xc += x[i] * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (xs * cc - xc * sc) / det;
    const double b = (xc * ss - xs * sc) / det;
    double residual = 0;
    double peak = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double e = x[i] - a * std::sin(2 * kPi * cycles * static_cast<double>(i)) -
                         b * std::cos(2 * kPi * cycles * static_cast<double>(i));
        residual += e * e;
        peak = std::max(peak, std::fabs(e));
    }
    return {std::hypot(a, b), std::sqrt(residual / static_cast<double>(to - from)), peak, std::atan2(b, a)};
}

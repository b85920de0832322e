// Test signals in one-bit form: a plain second-order delta-sigma loop (the
// textbook one, not the library's), and the containers' byte layouts.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

// One channel's bytes, MSB first (the earliest sample in bit 7).
inline std::vector<unsigned char> ModulateSecondOrder(const std::vector<double>& x)
{
    std::vector<unsigned char> out((x.size() + 7) / 8, 0);
    double i1 = 0, i2 = 0, y = 0;
    for (std::size_t n = 0; n < x.size(); ++n) {
        i1 += x[n] - y;
        i2 += i1 - y;
        y = i2 >= 0 ? 1.0 : -1.0;
        if (y > 0)
            out[n / 8] |= static_cast<unsigned char>(0x80 >> (n % 8));
    }
    return out;
}

inline std::vector<double> Sine(std::size_t count, double frequency, double rate, double amplitude)
{
    std::vector<double> y(count);
    for (std::size_t n = 0; n < count; ++n)
        y[n] = amplitude * std::sin(2 * M_PI * frequency * static_cast<double>(n) / rate);
    return y;
}

inline unsigned char Reverse(unsigned char v)
{
    unsigned char r = 0;
    for (int b = 0; b < 8; ++b)
        r = static_cast<unsigned char>(r | ((v >> b) & 1) << (7 - b));
    return r;
}

inline std::vector<unsigned char> Interleave(const std::vector<std::vector<unsigned char>>& channels)
{
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < channels[0].size(); ++i)
        for (const auto& c : channels)
            out.push_back(c[i]);
    return out;
}

// DSF body: groups of one 4096-byte block per channel, LSB first, zero padded.
inline std::vector<unsigned char> DsfBlocks(const std::vector<std::vector<unsigned char>>& channels)
{
    const std::size_t groups = (channels[0].size() + 4095) / 4096;
    std::vector<unsigned char> out(groups * 4096 * channels.size(), 0);
    for (std::size_t i = 0; i < channels[0].size(); ++i)
        for (std::size_t c = 0; c < channels.size(); ++c)
            out[(i / 4096 * channels.size() + c) * 4096 + i % 4096] = Reverse(channels[c][i]);
    return out;
}

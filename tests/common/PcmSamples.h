// Normalised samples (1.0 full scale) to interleaved sample bytes and back:
// integer PCM of 1 to 4 bytes (8-bit unsigned around 128) or 32-bit floats.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

inline std::vector<unsigned char> EncodeSamples(const std::vector<std::vector<double>>& channels, int bytes,
                                                bool isFloat)
{
    const std::size_t frames = channels.empty() ? 0 : channels[0].size();
    std::vector<unsigned char> out(frames * channels.size() * bytes);
    unsigned char* p = out.data();
    for (std::size_t n = 0; n < frames; ++n) {
        for (const auto& channel : channels) {
            if (isFloat) {
                const float f = static_cast<float>(channel[n]);
                std::memcpy(p, &f, 4);
            } else {
                const double scale = std::ldexp(1.0, 8 * bytes - 1);
                double v = std::nearbyint(channel[n] * scale);
                v = v > scale - 1 ? scale - 1 : v < -scale ? -scale : v;
                std::int32_t s = static_cast<std::int32_t>(v);
                if (bytes == 1)
                    s += 128;
                for (int b = 0; b < bytes; ++b)
                    p[b] = static_cast<unsigned char>(static_cast<std::uint32_t>(s) >> (8 * b));
            }
            p += bytes;
        }
    }
    return out;
}

inline std::vector<std::vector<double>> DecodeSamples(const std::vector<unsigned char>& data, int channelCount,
                                                      int bytes, bool isFloat)
{
    const std::size_t frames = data.size() / (channelCount * bytes);
    std::vector<std::vector<double>> out(channelCount, std::vector<double>(frames));
    const unsigned char* p = data.data();
    for (std::size_t n = 0; n < frames; ++n) {
        for (int c = 0; c < channelCount; ++c) {
            if (isFloat) {
                float f;
                std::memcpy(&f, p, 4);
                out[c][n] = f;
            } else {
                std::uint32_t raw = 0;
                for (int b = 0; b < bytes; ++b)
                    raw |= static_cast<std::uint32_t>(p[b]) << (8 * b);
                std::int32_t s = bytes == 1 ? static_cast<std::int32_t>(raw) - 128
                                            : static_cast<std::int32_t>(raw << (32 - 8 * bytes)) >> (32 - 8 * bytes);
                out[c][n] = s / std::ldexp(1.0, 8 * bytes - 1);
            }
            p += bytes;
        }
    }
    return out;
}

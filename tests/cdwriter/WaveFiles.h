// WAV files for the burn tests: 16-bit PCM with a sample pattern that tells
// tracks and positions apart.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace cdtest {

inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Sample bytes of a track: distinct per track and per position.
inline std::vector<std::uint8_t> TrackSamples(int track, std::size_t bytes) {
    std::vector<std::uint8_t> data(bytes);
    std::uint32_t state = 0x9E3779B9u * static_cast<std::uint32_t>(track + 1);
    for (auto& b : data) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(state >> 24);
    }
    return data;
}

inline std::vector<std::uint8_t> WaveBytes(const std::vector<std::uint8_t>& samples, int channels = 2,
                                           std::uint32_t rate = 44100, int bits = 16, bool extraChunk = true) {
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    const std::uint32_t extra = extraChunk ? 8 + 5 + 1 : 0;
    PutLe(out, static_cast<std::uint32_t>(4 + 24 + extra + 8 + samples.size()), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * static_cast<std::uint32_t>(channels * bits / 8), 4);
    PutLe(out, static_cast<std::uint32_t>(channels * bits / 8), 2);
    PutLe(out, static_cast<std::uint32_t>(bits), 2);
    if (extraChunk) { // an odd-sized chunk before the data, padded as RIFF asks
        out.insert(out.end(), {'n', 'o', 't', 'e'});
        PutLe(out, 5, 4);
        out.insert(out.end(), {'h', 'e', 'l', 'l', 'o', 0});
    }
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, static_cast<std::uint32_t>(samples.size()), 4);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

inline std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return bytes;
    std::uint8_t buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(f);
    return bytes;
}

} // namespace cdtest

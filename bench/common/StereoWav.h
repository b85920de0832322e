// Large 16-bit stereo 44.1 kHz wave files for benchmarks, written block by
// block so an hour of audio never sits in memory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// $TMPDIR (or /tmp) joined with name, created.
inline std::string ScratchFolder(const std::string& name)
{
    const char* base = std::getenv("TMPDIR");
    const std::string folder = std::string(base && *base ? base : "/tmp") + "/" + name;
    std::filesystem::create_directories(folder);
    return folder;
}

inline void PutLe(unsigned char* at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Writes frames frames to path unless a file of exactly that size is there.
// fill(block, firstSample, count) fills count interleaved samples starting
// at interleaved sample index firstSample.
template <typename Fill>
bool WriteStereo16Wav(const std::string& path, std::int64_t frames, Fill fill)
{
    const std::uint32_t data = static_cast<std::uint32_t>(frames * 4);
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) == 44u + data)
        return true;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    unsigned char header[44] = {};
    const auto tag = [&](int at, const char* four) { std::copy(four, four + 4, header + at); };
    tag(0, "RIFF");
    PutLe(header + 4, data + 36, 4);
    tag(8, "WAVE");
    tag(12, "fmt ");
    PutLe(header + 16, 16, 4);
    PutLe(header + 20, 1, 2); // PCM
    PutLe(header + 22, 2, 2);
    PutLe(header + 24, 44100, 4);
    PutLe(header + 28, 44100 * 4, 4);
    PutLe(header + 32, 4, 2);
    PutLe(header + 34, 16, 2);
    tag(36, "data");
    PutLe(header + 40, data, 4);
    bool ok = std::fwrite(header, 1, sizeof(header), f) == sizeof(header);
    std::vector<std::int16_t> block(1 << 20);
    for (std::int64_t done = 0; ok && done < frames * 2; done += static_cast<std::int64_t>(block.size())) {
        const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(block.size()), frames * 2 - done);
        fill(block.data(), done, n);
        ok = std::fwrite(block.data(), 2, static_cast<std::size_t>(n), f) == static_cast<std::size_t>(n);
    }
    return std::fclose(f) == 0 && ok;
}

// A fixed pseudo-random block, repeated, scaled down by divisor.
inline auto NoiseFill(int divisor)
{
    return [divisor](std::int16_t* block, std::int64_t, std::int64_t n) {
        std::uint32_t seed = 1;
        for (std::int64_t i = 0; i < n; ++i) {
            seed = seed * 1664525u + 1013904223u;
            block[i] = static_cast<std::int16_t>(static_cast<int>(static_cast<std::int16_t>(seed >> 16)) / divisor);
        }
    };
}

} // namespace bench

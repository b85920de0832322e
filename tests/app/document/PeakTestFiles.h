// Small wave sources and a private work folder for the peak tests.
#pragma once

#include "TempDir.h"
#include "shell/WorkFolder.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A classic RIFF WAVE of 16-bit samples, interleaved.
inline void WriteWave16(const std::string& path, int channels, const std::vector<std::int16_t>& samples,
                        int rate = 44100)
{
    std::vector<unsigned char> b;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint32_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(static_cast<std::uint32_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint32_t>(channels * 2));
    u16(16);
    tag("data");
    u32(data);
    const std::size_t at = b.size();
    b.resize(at + data);
    std::memcpy(b.data() + at, samples.data(), data);
    WriteAllBytes(path, b);
}

// A repeatable pattern that differs per channel and reaches both signs.
inline std::vector<std::int16_t> PatternSamples(std::int64_t frames, int channels)
{
    std::vector<std::int16_t> s(static_cast<std::size_t>(frames * channels));
    for (std::int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<std::size_t>(i * channels + c)] =
                static_cast<std::int16_t>(((i * (37 + 22 * c) + 11 * c) % 60001) - 30000);
    return s;
}

// Points the program's work folder at a fresh folder for one test.
class WorkFolderFixture {
public:
    WorkFolderFixture()
    {
        char path[260];
        std::snprintf(path, sizeof(path), "%s/", work_.path().c_str());
        AppWorkFolder().Set(path);
    }
    const TempDir& Sources() const { return sources_; }
    const TempDir& Work() const { return work_; }

private:
    TempDir sources_;
    TempDir work_;
};

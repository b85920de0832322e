// Wave files made and decoded by the command-line tools (sox, ffmpeg), as the
// independent reference of the decoder tests.
#pragma once

#include "TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

inline bool RunQuiet(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A test signal that reaches every code: two tones, a sweep and noise.
inline bool MakeToolSource(const std::string& path, int rate, int channels, double seconds)
{
    return RunQuiet("sox -R -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 '" + path +
                    "' synth " + std::to_string(seconds) +
                    " sine 300 sine 1234 sine 50-9000 whitenoise gain -3 remix -");
}

inline std::vector<std::int16_t> ReadRawS16(const std::string& path)
{
    const std::vector<unsigned char> bytes = ReadAllBytes(path);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The tool's own decode of a file as interleaved 16-bit samples.
inline std::vector<std::int16_t> FfmpegDecode(const std::string& path, const std::string& raw)
{
    if (!RunQuiet("ffmpeg -nostdin -y -i '" + path + "' -f s16le -acodec pcm_s16le '" + raw + "'"))
        return {};
    return ReadRawS16(raw);
}

inline std::vector<std::int16_t> SoxDecode(const std::string& path, const std::string& raw)
{
    if (!RunQuiet("sox '" + path + "' -t raw -e signed -b 16 -L '" + raw + "'"))
        return {};
    return ReadRawS16(raw);
}

struct RiffWave {
    std::vector<unsigned char> fmt;
    std::vector<unsigned char> data;
    bool hasFact = false;
    std::uint32_t factFrames = 0;
    bool ok = false;
};

inline std::uint32_t Le32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline RiffWave ReadRiffWave(const std::string& path)
{
    RiffWave wave;
    const std::vector<unsigned char> bytes = ReadAllBytes(path);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4))
        return wave;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Le32(&bytes[at + 4]);
        const std::size_t body = at + 8;
        const std::size_t end = std::min<std::size_t>(bytes.size(), body + size);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0)
            wave.fmt.assign(bytes.begin() + body, bytes.begin() + end);
        else if (std::memcmp(&bytes[at], "data", 4) == 0)
            wave.data.assign(bytes.begin() + body, bytes.begin() + end);
        else if (std::memcmp(&bytes[at], "fact", 4) == 0 && size >= 4) {
            wave.hasFact = true;
            wave.factFrames = Le32(&bytes[body]);
        }
        at = body + size + (size & 1);
    }
    wave.ok = wave.fmt.size() >= 16;
    return wave;
}

inline std::vector<std::int16_t> AsSamples(const std::vector<unsigned char>& bytes)
{
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

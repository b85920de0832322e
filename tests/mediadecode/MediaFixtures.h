// Media files made by Debian's ffmpeg from a generated sine, and ffmpeg's own
// decode of a file as the yardstick for ours.
#pragma once

#include "TempDir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

inline std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

inline bool RunQuiet(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// What a command prints on its standard output.
inline std::string RunCapture(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// A sine of the given frequency and seconds, encoded with ffmpeg's options
// (for example "-c:a aac -b:a 128k -f adts").
inline bool MakeSineFile(const std::string& path, int frequency, int rate, int channels, double seconds,
                         const std::string& encodeOptions)
{
    return RunQuiet("ffmpeg -nostdin -y -f lavfi -i 'sine=frequency=" + std::to_string(frequency) +
                    ":sample_rate=" + std::to_string(rate) + ":duration=" + std::to_string(seconds) + "' -ac " +
                    std::to_string(channels) + " " + encodeOptions + " " + Quoted(path));
}

// ffmpeg's decode as interleaved 16-bit samples.
inline std::vector<std::int16_t> FfmpegDecode(const std::string& path, const std::string& work)
{
    if (!RunQuiet("ffmpeg -nostdin -y -i " + Quoted(path) + " -f s16le -acodec pcm_s16le " + Quoted(work)))
        return {};
    const auto bytes = ReadAllBytes(work);
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return samples;
}

// Samples of a WAV file behind a header of the given size.
inline std::vector<std::int16_t> WavSamples(const std::vector<unsigned char>& bytes, std::size_t header)
{
    std::vector<std::int16_t> samples;
    for (std::size_t i = header; i + 1 < bytes.size(); i += 2)
        samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8));
    return samples;
}

inline std::uint32_t Le32At(const std::vector<unsigned char>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

inline std::uint16_t Le16At(const std::vector<unsigned char>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// Largest difference between a and b shifted by offset (b[i] against a[i + offset]).
inline int MaxDifference(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b, std::size_t offset)
{
    int worst = 0;
    for (std::size_t i = 0; i < b.size() && i + offset < a.size(); ++i) {
        const int d = std::abs(a[i + offset] - b[i]);
        worst = d > worst ? d : worst;
    }
    return worst;
}

// First channel as normalised doubles.
inline std::vector<double> FirstChannel(const std::vector<std::int16_t>& samples, int channels)
{
    std::vector<double> out;
    for (std::size_t i = 0; i < samples.size(); i += static_cast<std::size_t>(channels))
        out.push_back(samples[i] / 32768.0);
    return out;
}

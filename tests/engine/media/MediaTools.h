// Fixtures made by the ffmpeg command line, and ffprobe's view of a file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

inline bool RunTool(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string CaptureTool(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// One field of the first audio stream ("sample_rate", "channels", "codec_name").
inline std::string ProbeStream(const std::string& path, const std::string& field)
{
    return CaptureTool("ffprobe -v error -select_streams a:0 -show_entries stream=" + field +
                       " -of default=nw=1:nk=1 '" + path + "'");
}

inline std::string ProbeTag(const std::string& path, const std::string& key)
{
    return CaptureTool("ffprobe -v error -show_entries format_tags=" + key + " -of default=nw=1:nk=1 '" + path + "'");
}

inline double ProbeDuration(const std::string& path)
{
    return std::atof(
        CaptureTool("ffprobe -v error -show_entries format=duration -of default=nw=1:nk=1 '" + path + "'").c_str());
}

// 16-bit samples of ffmpeg's own decode, at the given rate and channels.
inline std::vector<std::int16_t> FfmpegDecode(const std::string& path, int rate, int channels)
{
    const std::string raw = path + ".ref.raw";
    std::vector<std::int16_t> samples;
    if (!RunTool("ffmpeg -v error -y -i '" + path + "' -f s16le -ar " + std::to_string(rate) + " -ac " +
                 std::to_string(channels) + " '" + raw + "'"))
        return samples;
    std::ifstream in(raw, std::ios::binary | std::ios::ate);
    samples.resize(static_cast<std::size_t>(in.tellg()) / 2);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    return samples;
}

inline std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The data chunk of a RIFF WAVE file as 16-bit samples.
inline std::vector<std::int16_t> WaveSamples(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = FileBytes(path);
    std::vector<std::int16_t> samples;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            const std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), bytes.data() + at + 8, n * 2);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

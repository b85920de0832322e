// Test media made at test time by the command-line tools, and the PCM that
// the tools (or our decoders) write.
#pragma once

#include "TempDir.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

inline bool HaveTool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline bool RunTool(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string Quoted(const std::string& path)
{
    return "'" + path + "'";
}

// A tone of the given seconds, rate, channels and bits made by sox:
// 440 Hz left, 660 Hz right, with a little noise so that codecs work.
inline bool MakeToneWave(const std::string& path, double seconds, int rate, int channels, int bits)
{
    std::string synth = " synth " + std::to_string(seconds) + " sine 440";
    if (channels == 2)
        synth += " sine 660";
    return RunTool("sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b " +
               std::to_string(bits) + " " + Quoted(path) + synth + " vol 0.5");
}

struct WaveData {
    int tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<unsigned char> data;
    bool ok = false;
};

inline std::uint32_t Le32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The format and data chunk of a RIFF WAVE file (extensible formats give
// their sub-format tag).
inline WaveData ReadWave(const std::string& path)
{
    WaveData w;
    const std::vector<unsigned char> b = ReadAllBytes(path);
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return w;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le32(&b[at + 4]);
        const std::size_t body = at + 8;
        if (body + size > b.size())
            return w;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            w.tag = b[body] | (b[body + 1] << 8);
            w.channels = b[body + 2] | (b[body + 3] << 8);
            w.rate = static_cast<int>(Le32(&b[body + 4]));
            w.bits = b[body + 14] | (b[body + 15] << 8);
            if (w.tag == 0xFFFE && size >= 26)
                w.tag = b[body + 24] | (b[body + 25] << 8);
            haveFormat = true;
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            w.data.assign(b.begin() + static_cast<std::ptrdiff_t>(body),
                          b.begin() + static_cast<std::ptrdiff_t>(body + size));
            w.ok = haveFormat;
            return w;
        }
        at = body + size + (size & 1);
    }
    return w;
}

inline std::vector<std::int16_t> AsS16(const std::vector<unsigned char>& bytes)
{
    std::vector<std::int16_t> s(bytes.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return s;
}

// What ffmpeg decodes a file to, as interleaved 16-bit samples.
inline std::vector<std::int16_t> FfmpegS16(const std::string& source, const std::string& rawPath)
{
    if (!RunTool("ffmpeg -nostdin -v error -y -i " + Quoted(source) + " -vn -f s16le -acodec pcm_s16le " +
             Quoted(rawPath)))
        return {};
    return AsS16(ReadAllBytes(rawPath));
}

inline int MaxAbsDifference(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int d = std::abs(a[i] - b[i]);
        worst = d > worst ? d : worst;
    }
    return worst;
}

// Keeps the first bytes of a file, as an interrupted copy would.
inline void Truncate(const std::string& from, const std::string& to, double fraction)
{
    std::vector<unsigned char> b = ReadAllBytes(from);
    b.resize(static_cast<std::size_t>(b.size() * fraction));
    WriteAllBytes(to, b);
}

// Everything a command prints on its standard output.
inline std::string ToolOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, got);
        ::pclose(pipe);
    }
    return text;
}

// The container's and the first stream's tags as ffprobe reads them, one
// "key=value" line each, keys in lower case.
inline std::string ProbeTags(const std::string& path)
{
    std::string text = ToolOutput("ffprobe -v error -show_entries format_tags:stream_tags -of "
                                  "default=noprint_wrappers=1:nokey=0 " + Quoted(path));
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (line.rfind("TAG:", 0) == 0)
            line.erase(0, 4);
        const std::size_t equals = line.find('=');
        for (std::size_t i = 0; i < equals && i < line.size(); ++i)
            line[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
        out += line + "\n";
        at = end + 1;
    }
    return out;
}

inline bool HasLine(const std::string& lines, const std::string& line)
{
    return ("\n" + lines).find("\n" + line + "\n") != std::string::npos;
}

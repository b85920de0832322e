// What the engine tests share: source wave files written byte by byte here
// (not by the engine), documents built from them, and results read back
// through sox, an independent reader.
#pragma once

#include "TempDir.h"

#include "document/WaveDocument.h"
#include "playback/WaveOperationController.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

inline void PutLe(std::vector<unsigned char>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A canonical 44-byte-header PCM wave file of interleaved samples.
inline void WritePlainWave(const std::string& path, int channels, int rate, int bits,
                           const std::vector<std::int32_t>& samples)
{
    const int bytes = bits / 8;
    std::vector<unsigned char> data;
    for (std::int32_t s : samples)
        PutLe(data, static_cast<std::uint32_t>(bits == 8 ? s + 128 : s), bytes);
    std::vector<unsigned char> file = {'R', 'I', 'F', 'F'};
    PutLe(file, 36 + data.size(), 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(file, 16, 4);
    PutLe(file, 1, 2);
    PutLe(file, static_cast<std::uint64_t>(channels), 2);
    PutLe(file, static_cast<std::uint64_t>(rate), 4);
    PutLe(file, static_cast<std::uint64_t>(rate * channels * bytes), 4);
    PutLe(file, static_cast<std::uint64_t>(channels * bytes), 2);
    PutLe(file, static_cast<std::uint64_t>(bits), 2);
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    PutLe(file, data.size(), 4);
    file.insert(file.end(), data.begin(), data.end());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
}

// Output of a shell command.
inline std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

// The file's samples as sox decodes them, as 16-bit values, interleaved.
inline std::vector<std::int16_t> SoxSamples16(const std::string& path)
{
    const std::string raw = RunCommand("sox '" + path + "' -t raw -e signed -b 16 -L -");
    std::vector<std::int16_t> samples(raw.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                               (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    return samples;
}

inline std::string Soxi(const std::string& option, const std::string& path)
{
    std::string out = RunCommand("soxi " + option + " '" + path + "'");
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

inline WAVEFORMATEX Pcm(int channels, int rate, int bits)
{
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = static_cast<WORD>(channels);
    f.nSamplesPerSec = static_cast<DWORD>(rate);
    f.wBitsPerSample = static_cast<WORD>(bits);
    f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    f.nAvgBytesPerSec = f.nSamplesPerSec * f.nBlockAlign;
    return f;
}

// Left i, right -i style ramps make every frame's origin visible.
inline std::vector<std::int32_t> StereoRamp(int frames, int leftBase, int rightBase)
{
    std::vector<std::int32_t> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(leftBase + i);
        samples.push_back(rightBase - i);
    }
    return samples;
}

class PlaybackTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir.path() + "/" + name; }

    // A stereo 16-bit document of the whole file.
    std::unique_ptr<WaveDocument> DocumentOf(const std::string& path, std::int64_t frames, int rate = 44100)
    {
        auto document = std::make_unique<WaveDocument>("", 0, rate, 16, 2);
        document->AppendFileRange(path.c_str(), frames, static_cast<DWORD>(rate), 0, frames, 16, 2, false, nullptr);
        return document;
    }

    TempDir dir;
    CWaveOperationController controller;
};

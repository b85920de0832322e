// A small 44.1 kHz stereo ramp wave file carrying the program's marker chunk.
#pragma once

#include "cdmodel/CdWaveFile.h"
#include "document/MarkerChunk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

inline MarkInfoAry Marks(std::initializer_list<std::pair<std::int64_t, std::int32_t>> marks)
{
    MarkInfoAry markers;
    for (const auto& [position, type] : marks)
        markers.AppendUnsorted(position, "", type);
    return markers;
}

inline std::vector<std::int32_t> Ramp(std::int64_t frames)
{
    std::vector<std::int32_t> samples;
    for (std::int64_t i = 0; i < frames; ++i) {
        samples.push_back(static_cast<std::int32_t>(i % 30000));
        samples.push_back(static_cast<std::int32_t>(-(i % 30000)));
    }
    return samples;
}

inline void WriteMarkedWave(const std::string& path, std::int64_t frames, const MarkInfoAry& markers)
{
    {
        CdWaveWriter writer;
        ASSERT_TRUE(writer.Create(path, 44100, 2, 16));
        const std::vector<std::int32_t> samples = Ramp(frames);
        ASSERT_TRUE(writer.Write(samples.data(), frames));
        ASSERT_TRUE(writer.Finish());
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::vector<unsigned char> image = BuildMarkerChunkImage(markers, false);
    const char id[4] = {'q', 'w', 'e', 'm'};
    bytes.insert(bytes.end(), id, id + 4);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((image.size() >> (8 * i)) & 0xFF));
    bytes.insert(bytes.end(), image.begin(), image.end());
    if (image.size() % 2)
        bytes.push_back(0);
    const auto riff = static_cast<std::uint32_t>(bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(4 + i)] = static_cast<char>((riff >> (8 * i)) & 0xFF);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

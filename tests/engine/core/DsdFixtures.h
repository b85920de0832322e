// Hand-built DSF, DSDIFF and WSD files whose every sound byte is known.
#pragma once

#include "TempDir.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace dsdfixture {

inline std::string Write(const TempDir& dir, const std::string& name, const std::vector<unsigned char>& bytes)
{
    const std::string path = dir.file(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The byte (MSB first) of channel c at per-channel index i.
inline unsigned char Pattern(int c, std::int64_t i)
{
    return static_cast<unsigned char>((i * 7 + c * 91 + (i >> 8) * 13) & 0xFF);
}

inline unsigned char Reverse(unsigned char b)
{
    unsigned char r = 0;
    for (int bit = 0; bit < 8; ++bit)
        r = static_cast<unsigned char>(r | (((b >> bit) & 1) << (7 - bit)));
    return r;
}

inline void Le(std::vector<unsigned char>& out, std::uint64_t v, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

inline void Be(std::vector<unsigned char>& out, std::uint64_t v, int width)
{
    for (int i = width - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

inline void Id(std::vector<unsigned char>& out, const char* id) { out.insert(out.end(), id, id + 4); }

struct DsfShape {
    int channels = 2;
    std::uint32_t blockSize = 4096;
    std::uint32_t bits = 1;
    std::int64_t bytesPerChannel = 5 * 4096 - 1000;
    bool extraChunk = false;
};

// Blocks per channel, LSB first, padded with 0x69, with an optional unknown
// chunk between "fmt " and "data".
inline std::vector<unsigned char> Dsf(const DsfShape& s)
{
    std::vector<unsigned char> out;
    const std::int64_t groups = s.blockSize != 0 ? (s.bytesPerChannel + s.blockSize - 1) / s.blockSize : 0;
    Id(out, "DSD ");
    Le(out, 28, 8);
    Le(out, 0, 8);
    Le(out, 0, 8);
    Id(out, "fmt ");
    Le(out, 52, 8);
    Le(out, 1, 4);
    Le(out, 0, 4);
    Le(out, 2, 4);
    Le(out, static_cast<std::uint64_t>(s.channels), 4);
    Le(out, 2822400, 4);
    Le(out, s.bits, 4);
    Le(out, static_cast<std::uint64_t>(s.bytesPerChannel * 8), 8);
    Le(out, s.blockSize, 4);
    Le(out, 0, 4);
    if (s.extraChunk) {
        Id(out, "junk");
        Le(out, 12 + 5, 8);
        out.insert(out.end(), 5, 0xEE);
    }
    Id(out, "data");
    Le(out, 12 + static_cast<std::uint64_t>(groups * s.blockSize * s.channels), 8);
    for (std::int64_t g = 0; g < groups; ++g)
        for (int c = 0; c < s.channels; ++c)
            for (std::uint32_t k = 0; k < s.blockSize; ++k) {
                const std::int64_t i = g * s.blockSize + k;
                out.push_back(i < s.bytesPerChannel ? Reverse(Pattern(c, i)) : 0x69);
            }
    return out;
}

inline void Interleaved(std::vector<unsigned char>& out, int channels, std::int64_t bytesPerChannel)
{
    for (std::int64_t i = 0; i < bytesPerChannel; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(Pattern(c, i));
}

// With an odd-sized comment chunk before PROP and a PROP that claims more
// than its local chunks hold.
inline std::vector<unsigned char> Diff(int channels, std::int64_t bytesPerChannel)
{
    std::vector<unsigned char> out;
    Id(out, "FRM8");
    Be(out, 0, 8);
    Id(out, "DSD ");
    Id(out, "FVER");
    Be(out, 4, 8);
    Be(out, 0x01050000, 4);
    Id(out, "COMT");
    Be(out, 5, 8);
    out.insert(out.end(), {1, 2, 3, 4, 5, 0});
    Id(out, "PROP");
    const std::uint64_t propBody = 4 + (12 + 4) + (12 + 2 + 4 * static_cast<std::uint64_t>(channels)) + (12 + 20);
    Be(out, propBody + 4096, 8);
    Id(out, "SND ");
    Id(out, "FS  ");
    Be(out, 4, 8);
    Be(out, 2822400, 4);
    Id(out, "CHNL");
    Be(out, 2 + 4 * static_cast<std::uint64_t>(channels), 8);
    Be(out, static_cast<std::uint64_t>(channels), 2);
    for (int c = 0; c < channels; ++c)
        Id(out, c == 0 ? "SLFT" : "SRGT");
    Id(out, "CMPR");
    Be(out, 20, 8);
    Id(out, "DSD ");
    out.push_back(14);
    const char name[] = "not compressed";
    out.insert(out.end(), name, name + 14);
    out.push_back(0);
    Id(out, "DSD ");
    Be(out, static_cast<std::uint64_t>(bytesPerChannel * channels), 8);
    Interleaved(out, channels, bytesPerChannel);
    return out;
}

inline std::vector<unsigned char> Wsd(int channels, std::int64_t bytesPerChannel)
{
    std::vector<unsigned char> out(2048, 0);
    std::memcpy(out.data(), "1bit", 4);
    const std::uint64_t size = 2048 + static_cast<std::uint64_t>(bytesPerChannel * channels);
    const auto put = [&](int at, std::uint64_t v) {
        for (int i = 0; i < 4; ++i)
            out[static_cast<std::size_t>(at + i)] = static_cast<unsigned char>(v >> (8 * (3 - i)));
    };
    put(12, size & 0xFFFFFFFFu);
    put(16, size >> 32);
    put(20, 128);
    put(24, 2048);
    put(36, 2822400);
    out[44] = static_cast<unsigned char>(channels);
    Interleaved(out, channels, bytesPerChannel);
    return out;
}

}  // namespace dsdfixture

// Builds AIFF and AU file images byte by byte, independent of the code under test.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

using ByteImage = std::vector<unsigned char>;

inline void PutTag(ByteImage& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

inline void PutBE(ByteImage& out, std::uint64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline std::uint64_t BEAt(const ByteImage& in, std::size_t offset, int width)
{
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | in.at(offset + i);
    return value;
}

inline void PutBytes(ByteImage& out, std::initializer_list<unsigned char> bytes)
{
    out.insert(out.end(), bytes);
}

// 44100 Hz as an 80-bit extended number.
inline void PutRate44100(ByteImage& out)
{
    PutBytes(out, {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0});
}

inline void PutComm(ByteImage& out, std::uint16_t channels, std::uint32_t frames, std::uint16_t bits)
{
    PutTag(out, "COMM");
    PutBE(out, 18, 4);
    PutBE(out, channels, 2);
    PutBE(out, frames, 4);
    PutBE(out, bits, 2);
    PutRate44100(out);
}

// SSND whose size field counts the offset, block size, offset bytes and data.
inline void PutSsnd(ByteImage& out, std::uint32_t offset, const ByteImage& data)
{
    PutTag(out, "SSND");
    PutBE(out, 8 + offset + data.size(), 4);
    PutBE(out, offset, 4);
    PutBE(out, 0, 4);
    out.insert(out.end(), offset, 0xEE);
    out.insert(out.end(), data.begin(), data.end());
}

// FORM AIFF around the chunks (the form size is left to the caller's chunks).
inline ByteImage AiffImage(const ByteImage& chunks)
{
    ByteImage out;
    PutTag(out, "FORM");
    PutBE(out, 4 + chunks.size(), 4);
    PutTag(out, "AIFF");
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

inline ByteImage SndImage(std::uint32_t offset, std::uint32_t size, std::uint32_t encoding, std::uint32_t rate,
                          std::uint32_t channels, const ByteImage& data)
{
    ByteImage out;
    PutTag(out, ".snd");
    PutBE(out, offset, 4);
    PutBE(out, size, 4);
    PutBE(out, encoding, 4);
    PutBE(out, rate, 4);
    PutBE(out, channels, 4);
    while (out.size() < offset)
        out.push_back(0);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

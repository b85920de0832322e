// Builds chunk file images byte by byte, independent of the layer under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

enum class Form { Classic, Qrif };

inline void AppendId(Bytes& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}

inline void AppendLE(Bytes& out, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline std::uint64_t LEAt(const Bytes& in, std::size_t offset, int width)
{
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | in.at(offset + i);
    return value;
}

inline Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

inline int SizeWidth(Form form)
{
    return form == Form::Qrif ? 8 : 4;
}

// id, size field (the data size unless given), data, pad byte when odd.
inline Bytes Chunk(Form form, const char* id, const Bytes& data, std::uint64_t sizeField = UINT64_MAX)
{
    Bytes out;
    AppendId(out, id);
    AppendLE(out, sizeField == UINT64_MAX ? data.size() : sizeField, SizeWidth(form));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1)
        out.push_back(0);
    return out;
}

// A container: its type, then the children as they are.
inline Bytes Container(Form form, const char* id, const char* type, const std::vector<Bytes>& children,
                       std::uint64_t sizeField = UINT64_MAX)
{
    Bytes data;
    AppendId(data, type);
    for (const Bytes& child : children)
        data.insert(data.end(), child.begin(), child.end());
    return Chunk(form, id, data, sizeField);
}

// The 16-byte PCM format block.
inline Bytes PcmFormat(int channels, int rate, int bits)
{
    Bytes out;
    const int align = channels * bits / 8;
    AppendLE(out, 1, 2);
    AppendLE(out, channels, 2);
    AppendLE(out, rate, 4);
    AppendLE(out, static_cast<std::uint64_t>(rate) * align, 4);
    AppendLE(out, align, 2);
    AppendLE(out, bits, 2);
    return out;
}

inline Bytes Ds64(std::uint64_t riffSize, std::uint64_t dataSize, std::uint64_t frames, std::size_t extra = 0)
{
    Bytes out;
    AppendLE(out, riffSize, 8);
    AppendLE(out, dataSize, 8);
    AppendLE(out, frames, 8);
    AppendLE(out, 0, 4);
    out.resize(out.size() + extra, 0xAB);
    return out;
}

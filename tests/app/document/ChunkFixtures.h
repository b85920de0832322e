// Hand-made RIFF wave files around given chunks, independent of the engine's writer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

inline void AppendLE32(Bytes& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

inline void AppendChunk(Bytes& out, const std::string& id, const Bytes& body, std::uint32_t statedSize)
{
    out.insert(out.end(), id.begin(), id.end());
    AppendLE32(out, statedSize);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1)
        out.push_back(0);
}

inline void AppendChunk(Bytes& out, const std::string& id, const Bytes& body)
{
    AppendChunk(out, id, body, static_cast<std::uint32_t>(body.size()));
}

// A LIST INFO body from (id, item body) pairs.
inline Bytes InfoList(std::initializer_list<std::pair<std::string, Bytes>> items)
{
    Bytes body = BytesOf("INFO");
    for (const auto& item : items)
        AppendChunk(body, item.first, item.second);
    return body;
}

// RIFF WAVE: a 16-bit mono fmt, four frames of data, then the bytes given.
inline Bytes WaveFileAround(const Bytes& trailing)
{
    Bytes body = BytesOf("WAVE");
    const Bytes fmt = {1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0};
    AppendChunk(body, "fmt ", fmt);
    AppendChunk(body, "data", Bytes(8, 0x11));
    body.insert(body.end(), trailing.begin(), trailing.end());
    Bytes file = BytesOf("RIFF");
    AppendLE32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

inline Bytes WaveFileWith(std::initializer_list<std::pair<std::string, Bytes>> chunks)
{
    Bytes trailing;
    for (const auto& chunk : chunks)
        AppendChunk(trailing, chunk.first, chunk.second);
    return WaveFileAround(trailing);
}

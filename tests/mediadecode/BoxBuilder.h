// Small MP4 box trees written by hand for the cases ffmpeg does not make.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline void AppendBe(Bytes& out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(i >= 8 ? 0 : static_cast<unsigned char>(value >> (8 * i)));
}

inline void AppendText(Bytes& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
}

inline Bytes Box(const std::string& type, const Bytes& payload)
{
    Bytes out;
    AppendBe(out, payload.size() + 8, 4);
    AppendText(out, type);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A version 0 media header (24 bytes) or version 1 (36 bytes).
inline Bytes MediaHeader(int version, std::uint32_t timescale, std::uint64_t duration)
{
    Bytes p;
    AppendBe(p, static_cast<std::uint64_t>(version) << 24, 4);
    const int field = version == 1 ? 8 : 4;
    AppendBe(p, 0, field);
    AppendBe(p, 0, field);
    AppendBe(p, timescale, 4);
    AppendBe(p, duration, field);
    AppendBe(p, 0, 4);
    return Box("mdhd", p);
}

inline Bytes Handler(const std::string& type)
{
    Bytes p;
    AppendBe(p, 0, 4);
    AppendText(p, "mhlr");
    AppendText(p, type);
    AppendBe(p, 0, 12);
    p.push_back(0);
    return Box("hdlr", p);
}

// A sound sample description with one "mp4a" entry whose decoder
// configuration carries the given bit rates.
inline Bytes Mp4aDescription(int channels, std::uint32_t rate, std::uint32_t maxBitrate, std::uint32_t avgBitrate)
{
    Bytes esds;
    AppendBe(esds, 0, 4);
    esds.insert(esds.end(), {0x03, 0x19, 0x00, 0x01, 0x00, 0x04, 0x11, 0x40, 0x15, 0x00, 0x00, 0x00});
    AppendBe(esds, maxBitrate, 4);
    AppendBe(esds, avgBitrate, 4);
    esds.insert(esds.end(), {0x05, 0x02, 0x12, 0x10, 0x06, 0x01, 0x02});
    Bytes entry;
    AppendBe(entry, 0, 6);
    AppendBe(entry, 1, 2);
    AppendBe(entry, 0, 8);
    AppendBe(entry, static_cast<std::uint64_t>(channels), 2);
    AppendBe(entry, 16, 2);
    AppendBe(entry, 0, 4);
    AppendBe(entry, std::uint64_t{rate} << 16, 4);
    const Bytes esdsBox = Box("esds", esds);
    entry.insert(entry.end(), esdsBox.begin(), esdsBox.end());
    Bytes stsd;
    AppendBe(stsd, 0, 4);
    AppendBe(stsd, 1, 4);
    const Bytes e = Box("mp4a", entry);
    stsd.insert(stsd.end(), e.begin(), e.end());
    return Box("stsd", stsd);
}

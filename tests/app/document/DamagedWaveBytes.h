// Wave files as other programs leave them, built byte by byte: a RIFF
// size that is 0 or runs past the end, a "data" size beyond the file, the
// extensible layout with a PCM or float subtype.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct DamagedWave {
    std::uint16_t tag = 1; // 0xFFFE: extensible, subtype below
    std::uint16_t subtype = 1;
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::int64_t riffSize = -1; // -1: the true size
    std::int64_t dataSize = -1; // -1: the bytes written
    std::vector<unsigned char> samples;

    static void Le(std::vector<unsigned char>& out, std::uint64_t v, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    static void Text(std::vector<unsigned char>& out, const char* t) { out.insert(out.end(), t, t + 4); }

    std::vector<unsigned char> Bytes() const
    {
        std::vector<unsigned char> fmt;
        const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
        Le(fmt, tag, 2);
        Le(fmt, channels, 2);
        Le(fmt, rate, 4);
        Le(fmt, static_cast<std::uint64_t>(rate) * align, 4);
        Le(fmt, align, 2);
        Le(fmt, bits, 2);
        if (tag == 0xFFFE) {
            Le(fmt, 22, 2);
            Le(fmt, bits, 2);
            Le(fmt, channels == 2 ? 3 : 4, 4);
            // KSDATAFORMAT_SUBTYPE_*: the tag, then the fixed GUID tail.
            static const unsigned char tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                   0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
            Le(fmt, subtype, 2);
            fmt.insert(fmt.end(), tail, tail + 14);
        }
        std::vector<unsigned char> out;
        Text(out, "RIFF");
        const std::uint64_t trueSize = 4 + 8 + fmt.size() + 8 + samples.size();
        Le(out, riffSize < 0 ? trueSize : static_cast<std::uint64_t>(riffSize), 4);
        Text(out, "WAVE");
        Text(out, "fmt ");
        Le(out, fmt.size(), 4);
        out.insert(out.end(), fmt.begin(), fmt.end());
        Text(out, "data");
        Le(out, dataSize < 0 ? samples.size() : static_cast<std::uint64_t>(dataSize), 4);
        out.insert(out.end(), samples.begin(), samples.end());
        return out;
    }

    void Write(const std::string& path) const
    {
        const std::vector<unsigned char> bytes = Bytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

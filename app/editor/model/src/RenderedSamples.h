// Samples as WaveDocument::ReadFrames delivers them (signed; one byte for 8
// bits, two for 16, four-byte slots for 24 and 32) and as a PCM wave file
// stores them (8 bits unsigned, the others little-endian of their width).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

inline int RenderedSlotBytes(int bits) { return bits == 8 ? 1 : bits == 16 ? 2 : 4; }

inline std::int64_t LoadRenderedSample(const unsigned char* in, int bits)
{
    if (bits == 8)
        return static_cast<std::int8_t>(in[0]);
    if (bits == 16)
        return static_cast<std::int16_t>(in[0] | (in[1] << 8));
    std::int32_t v = 0;
    std::memcpy(&v, in, 4);
    return v;
}

inline void AppendFileSample(std::vector<unsigned char>& out, int bits, std::int64_t value)
{
    if (bits == 8) {
        out.push_back(static_cast<unsigned char>(value + 128));
        return;
    }
    for (int i = 0; i < bits / 8; ++i)
        out.push_back(static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

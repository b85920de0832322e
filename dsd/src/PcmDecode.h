// One sample of interleaved little-endian integer PCM as the PCM to DSD
// paths take it: a left-justified 32-bit value, scaled per path.
#pragma once

#include <cstdint>

namespace vxdsd {

enum class PcmScale {
    Polyphase,  // full scale is +-0.5
    Unity,      // full scale is +-1 (+-0.5 for 8 bits)
    Multistage, // full scale is +-0.5
};

inline float DecodePcmSample(const unsigned char* frame, int channel, int bits, PcmScale scale)
{
    const unsigned char* p = frame + channel * (bits / 8);
    std::uint32_t e = 0;
    switch (bits) {
    case 8:
        e = static_cast<std::uint32_t>(p[0] - 128) << 24;
        break;
    case 16:
        e = std::uint32_t{p[1]} << 24 | std::uint32_t{p[0]} << 16;
        break;
    case 24:
        e = std::uint32_t{p[2]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[0]} << 8;
        break;
    default:
        e = std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
        break;
    }
    const auto v = static_cast<std::int32_t>(e);
    if (scale == PcmScale::Polyphase)
        return static_cast<float>(v >> 8) * 5.960465e-8f;
    if (scale == PcmScale::Multistage)
        return static_cast<float>(v) / 4294967296.0f;
    static const double unity[] = {255.0, 32767.0, 8388607.0, 2147483648.0};
    return static_cast<float>((v >> (32 - bits)) / unity[bits / 8 - 1]);
}

} // namespace vxdsd

#include "effectpanels/ScratchSamples.h"

#include <algorithm>

float ScratchInputSample(float v)
{
    return v >= 0.0f ? static_cast<float>(static_cast<double>(v) / 2147483520.0)
                     : static_cast<float>(static_cast<double>(v) * (1.0 / 2147483648.0));
}

std::size_t WriteScratchSample(float v, int bits, std::uint8_t* out)
{
    const double x = std::clamp(static_cast<double>(v), -1.0, 1.0);
    switch (bits) {
    case 8:
        out[0] = static_cast<std::uint8_t>(static_cast<int>(x * 127.0 + 128.0));
        return 1;
    case 16: {
        const auto s = static_cast<std::int16_t>(static_cast<int>(x * 32767.0));
        out[0] = static_cast<std::uint8_t>(s & 0xFF);
        out[1] = static_cast<std::uint8_t>((s >> 8) & 0xFF);
        return 2;
    }
    case 24: {
        const int s = std::clamp(static_cast<int>(x * 8388607.0), -8388608, 8388607);
        out[0] = static_cast<std::uint8_t>(s & 0xFF);
        out[1] = static_cast<std::uint8_t>((s >> 8) & 0xFF);
        out[2] = static_cast<std::uint8_t>((s >> 16) & 0xFF);
        return 3;
    }
    default: {
        const double scaled = std::clamp(x * 2147483648.0, -2147483648.0, 2147483647.0);
        const auto s = static_cast<std::int32_t>(scaled);
        const auto u = static_cast<std::uint32_t>(s);
        for (int k = 0; k < 4; ++k)
            out[k] = static_cast<std::uint8_t>((u >> (8 * k)) & 0xFF);
        return 4;
    }
    }
}

// Integer PCM to normalised floats and back, for the resampler's float path.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace formatconv {

inline float LoadSample(const unsigned char* p, int bytes, bool isFloat)
{
    if (isFloat) {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    switch (bytes) {
    case 1:
        return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 2: {
        std::int16_t v;
        std::memcpy(&v, p, sizeof v);
        return v / 32768.0f;
    }
    case 3: {
        const std::uint32_t raw = p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
        return (static_cast<std::int32_t>(raw << 8) >> 8) / 8388608.0f;
    }
    default: {
        std::int32_t v;
        std::memcpy(&v, p, sizeof v);
        return static_cast<float>(v / 2147483648.0);
    }
    }
}

// Rounds to nearest and clips to the width; NaN gives silence.
inline void StoreSample(unsigned char* p, int bytes, bool isFloat, float value)
{
    if (isFloat) {
        std::memcpy(p, &value, sizeof value);
        return;
    }
    const double scale = bytes == 1 ? 128.0 : bytes == 2 ? 32768.0 : bytes == 3 ? 8388608.0 : 2147483648.0;
    double v = std::nearbyint((value == value ? value : 0.0f) * scale);
    v = v > scale - 1 ? scale - 1 : v < -scale ? -scale : v;
    const std::int32_t s = static_cast<std::int32_t>(v);
    switch (bytes) {
    case 1:
        p[0] = static_cast<unsigned char>(s + 128);
        break;
    case 2: {
        const std::int16_t s16 = static_cast<std::int16_t>(s);
        std::memcpy(p, &s16, sizeof s16);
        break;
    }
    case 3:
        p[0] = static_cast<unsigned char>(s);
        p[1] = static_cast<unsigned char>(s >> 8);
        p[2] = static_cast<unsigned char>(s >> 16);
        break;
    default:
        std::memcpy(p, &s, sizeof s);
        break;
    }
}

}  // namespace formatconv

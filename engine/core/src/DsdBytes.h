// Byte order helpers of the DSD containers.
#pragma once

#include <cstdint>

namespace dsdbytes {

inline std::uint64_t BigEndian(const unsigned char* p, int width)
{
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | p[i];
    return value;
}

inline std::uint64_t LittleEndian(const unsigned char* p, int width)
{
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

}  // namespace dsdbytes

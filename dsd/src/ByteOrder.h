// Fixed-width integers in the byte orders of the DSD containers.
#pragma once

#include <cstdint>

namespace vxdsd {

inline std::uint16_t ReadBE16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
inline std::uint32_t ReadBE32(const unsigned char* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
inline std::uint64_t ReadBE64(const unsigned char* p)
{
    return std::uint64_t{ReadBE32(p)} << 32 | ReadBE32(p + 4);
}
inline std::uint32_t ReadLE32(const unsigned char* p)
{
    return std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
}
inline std::uint64_t ReadLE64(const unsigned char* p)
{
    return std::uint64_t{ReadLE32(p + 4)} << 32 | ReadLE32(p);
}

inline unsigned char* PutBE16(unsigned char* p, std::uint16_t v)
{
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
    return p + 2;
}
inline unsigned char* PutBE32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
    return p + 4;
}
inline unsigned char* PutBE64(unsigned char* p, std::uint64_t v)
{
    PutBE32(p, static_cast<std::uint32_t>(v >> 32));
    return PutBE32(p + 4, static_cast<std::uint32_t>(v));
}
inline unsigned char* PutLE32(unsigned char* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
    return p + 4;
}
inline unsigned char* PutLE64(unsigned char* p, std::uint64_t v)
{
    PutLE32(p, static_cast<std::uint32_t>(v));
    return PutLE32(p + 4, static_cast<std::uint32_t>(v >> 32));
}
inline unsigned char* PutId(unsigned char* p, const char* id)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(id[i]);
    return p + 4;
}
inline bool IsId(const unsigned char* p, const char* id)
{
    return p[0] == static_cast<unsigned char>(id[0]) && p[1] == static_cast<unsigned char>(id[1]) &&
           p[2] == static_cast<unsigned char>(id[2]) && p[3] == static_cast<unsigned char>(id[3]);
}

} // namespace vxdsd

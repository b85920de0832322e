// Little-endian field encoding and handle conversions of the chunk layer.
#pragma once

#include <cstdint>

#include "VxWaveCore/ChunkFile.h"
#include "win32/types.h"

namespace chunkfile {

inline void PutLE32(unsigned char* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

inline void PutLE64(unsigned char* out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

inline std::uint32_t GetLE32(const unsigned char* in)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

inline std::uint64_t GetLE64(const unsigned char* in)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

inline HANDLE ToSystemHandle(HMMIO_64__* file)
{
    return reinterpret_cast<HANDLE>(file);
}

inline HMMIO_64__* FromSystemHandle(HANDLE handle)
{
    return reinterpret_cast<HMMIO_64__*>(handle);
}

// The bare handle in the low 32 bits of a combined one.
inline HMMIO_64__* BareHandle(HFILE_D file)
{
    return reinterpret_cast<HMMIO_64__*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(file)));
}

inline HFILE_D Combine(HMMIO_64__* file, std::uint32_t mode)
{
    const auto low = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(file));
    return (static_cast<HFILE_D>(mode) << 32) | low;
}

} // namespace chunkfile

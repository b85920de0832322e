// Little-endian sample loads and stores and saturating float-to-integer
// conversion shared by the converters. Loads and stores go through memcpy so
// unaligned buffers are fine.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "samples are stored in host order");

// Block converters run on every played, recorded and rendered block: GCC
// builds them for AVX-512 and AVX2 as well and picks one at load time, with
// every helper inlined into each copy. Other compilers get the plain build.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define QA_VECTOR_KERNEL __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), flatten))
#else
#define QA_VECTOR_KERNEL
#endif

namespace samples {

inline std::int32_t LoadU8(const unsigned char* p)
{
    return static_cast<std::int32_t>(p[0]) - 128;
}

inline std::int32_t LoadS16(const unsigned char* p)
{
    std::int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Reads exactly three bytes and sign-extends them.
inline std::int32_t LoadS24(const unsigned char* p)
{
    const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                              (static_cast<std::uint32_t>(p[2]) << 16);
    return static_cast<std::int32_t>(raw << 8) >> 8;
}

inline std::int32_t LoadS32(const unsigned char* p)
{
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline float LoadF32(const unsigned char* p)
{
    float v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreU8(unsigned char* p, std::int32_t v)
{
    p[0] = static_cast<unsigned char>(v + 128);
}

inline void StoreS16(unsigned char* p, std::int32_t v)
{
    const std::int16_t s = static_cast<std::int16_t>(v);
    std::memcpy(p, &s, sizeof s);
}

inline void StoreS24(unsigned char* p, std::int32_t v)
{
    const std::uint32_t u = static_cast<std::uint32_t>(v);
    p[0] = static_cast<unsigned char>(u);
    p[1] = static_cast<unsigned char>(u >> 8);
    p[2] = static_cast<unsigned char>(u >> 16);
}

inline void StoreS32(unsigned char* p, std::int32_t v)
{
    std::memcpy(p, &v, sizeof v);
}

inline void StoreF32(unsigned char* p, float v)
{
    std::memcpy(p, &v, sizeof v);
}

// Signed sample of `Bytes` bytes (8-bit samples taken around 128).
template <int Bytes>
inline std::int32_t LoadInt(const unsigned char* p)
{
    if constexpr (Bytes == 1)
        return LoadU8(p);
    else if constexpr (Bytes == 2)
        return LoadS16(p);
    else if constexpr (Bytes == 3)
        return LoadS24(p);
    else
        return LoadS32(p);
}

template <int Bytes>
inline void StoreInt(unsigned char* p, std::int32_t v)
{
    if constexpr (Bytes == 1)
        StoreU8(p, v);
    else if constexpr (Bytes == 2)
        StoreS16(p, v);
    else if constexpr (Bytes == 3)
        StoreS24(p, v);
    else
        StoreS32(p, v);
}

template <int Bytes>
inline constexpr std::int32_t kMaxInt = static_cast<std::int32_t>((std::uint32_t{1} << (8 * Bytes - 1)) - 1);
template <int Bytes>
inline constexpr std::int32_t kMinInt = -kMaxInt<Bytes> - 1;

// Clips to lo..hi and truncates toward zero; NaN gives 0, so no value
// reaches an undefined float-to-int conversion. Selects only, so loops
// around it can be vectorised.
inline std::int32_t TruncClip(double x, std::int32_t lo, std::int32_t hi)
{
    x = x == x ? x : 0.0;
    x = x < lo ? lo : x;
    x = x > hi ? hi : x;
    return static_cast<std::int32_t>(x);
}

// Rounds half away from zero, clips to lo..hi; NaN gives 0.
inline std::int32_t RoundClip(double x, std::int32_t lo, std::int32_t hi)
{
    return TruncClip(x + (x < 0.0 ? -0.5 : 0.5), lo, hi);
}

}  // namespace samples

#include "AsioSampleKernels.h"

#include <cstring>

// The entry points are built for AVX-512 and AVX2 as well, each with every
// loop inlined, and the best one is picked at load time.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ASIO_KERNEL __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"), flatten))
#else
#define ASIO_KERNEL
#endif

namespace asiokernels {
namespace {

template <bool BigEndian>
void StoreInt16(const std::int32_t* q, int n, unsigned char* to)
{
    for (int i = 0; i < n; ++i) {
        auto v = static_cast<std::uint16_t>(q[i]);
        if constexpr (BigEndian)
            v = __builtin_bswap16(v);
        std::memcpy(to + 2 * i, &v, 2);
    }
}

template <bool BigEndian>
void StoreInt24(const std::int32_t* q, int n, unsigned char* to)
{
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint32_t>(q[i]);
        to[3 * i + (BigEndian ? 2 : 0)] = static_cast<unsigned char>(v);
        to[3 * i + 1] = static_cast<unsigned char>(v >> 8);
        to[3 * i + (BigEndian ? 0 : 2)] = static_cast<unsigned char>(v >> 16);
    }
}

template <bool BigEndian>
void StoreInt32(const std::int32_t* q, int n, unsigned char* to)
{
    for (int i = 0; i < n; ++i) {
        auto v = static_cast<std::uint32_t>(q[i]);
        if constexpr (BigEndian)
            v = __builtin_bswap32(v);
        std::memcpy(to + 4 * i, &v, 4);
    }
}

void Quantise(const float* values, int n, const IntegerRange& range, std::int32_t* q)
{
    for (int i = 0; i < n; ++i) {
        double s = static_cast<double>(values[i]) * range.scale;
        s = s > range.low ? s : range.low;
        s = s < range.high ? s : range.high;
        q[i] = static_cast<std::int32_t>(s);
    }
}

template <bool BigEndian>
void StoreFloat32(const float* values, int n, unsigned char* to)
{
    for (int i = 0; i < n; ++i) {
        std::uint32_t v;
        std::memcpy(&v, values + i, 4);
        if constexpr (BigEndian)
            v = __builtin_bswap32(v);
        std::memcpy(to + 4 * i, &v, 4);
    }
}

template <bool BigEndian>
void StoreFloat64(const float* values, int n, unsigned char* to)
{
    for (int i = 0; i < n; ++i) {
        const double d = values[i];
        std::uint64_t v;
        std::memcpy(&v, &d, 8);
        if constexpr (BigEndian)
            v = __builtin_bswap64(v);
        std::memcpy(to + 8 * i, &v, 8);
    }
}

constexpr float kWordScale = 1.0f / 2147483648.0f;

template <bool BigEndian>
void LoadInt16(const unsigned char* from, int n, float* to)
{
    for (int i = 0; i < n; ++i) {
        std::uint16_t v;
        std::memcpy(&v, from + 2 * i, 2);
        if constexpr (BigEndian)
            v = __builtin_bswap16(v);
        to[i] = static_cast<float>(static_cast<std::int32_t>(std::uint32_t{v} << 16)) * kWordScale;
    }
}

template <bool BigEndian>
void LoadInt24(const unsigned char* from, int n, float* to)
{
    for (int i = 0; i < n; ++i) {
        const std::uint32_t low = from[3 * i + (BigEndian ? 2 : 0)];
        const std::uint32_t middle = from[3 * i + 1];
        const std::uint32_t high = from[3 * i + (BigEndian ? 0 : 2)];
        const std::uint32_t word = (high << 24) | (middle << 16) | (low << 8);
        to[i] = static_cast<float>(static_cast<std::int32_t>(word)) * kWordScale;
    }
}

template <bool BigEndian>
void LoadInt32(const unsigned char* from, int n, int shift, float* to)
{
    for (int i = 0; i < n; ++i) {
        std::uint32_t v;
        std::memcpy(&v, from + 4 * i, 4);
        if constexpr (BigEndian)
            v = __builtin_bswap32(v);
        to[i] = static_cast<float>(static_cast<std::int32_t>(v << shift)) * kWordScale;
    }
}

template <bool BigEndian>
void LoadFloat32(const unsigned char* from, int n, float* to)
{
    for (int i = 0; i < n; ++i) {
        std::uint32_t v;
        std::memcpy(&v, from + 4 * i, 4);
        if constexpr (BigEndian)
            v = __builtin_bswap32(v);
        std::memcpy(to + i, &v, 4);
    }
}

template <bool BigEndian>
void LoadFloat64(const unsigned char* from, int n, float* to)
{
    for (int i = 0; i < n; ++i) {
        std::uint64_t v;
        std::memcpy(&v, from + 8 * i, 8);
        if constexpr (BigEndian)
            v = __builtin_bswap64(v);
        double d;
        std::memcpy(&d, &v, 8);
        to[i] = static_cast<float>(d);
    }
}

} // namespace

ASIO_KERNEL void StoreIntegers(const float* values, int n, const IntegerRange& range, Layout layout, bool bigEndian, void* to)
{
    constexpr int kChunk = 256;
    auto* bytes = static_cast<unsigned char*>(to);
    const int width = layout == Layout::Int16 ? 2 : layout == Layout::Int24 ? 3 : 4;
    std::int32_t q[kChunk];
    for (int done = 0; done < n; done += kChunk) {
        const int m = n - done < kChunk ? n - done : kChunk;
        Quantise(values + done, m, range, q);
        unsigned char* at = bytes + static_cast<std::ptrdiff_t>(done) * width;
        if (layout == Layout::Int16)
            bigEndian ? StoreInt16<true>(q, m, at) : StoreInt16<false>(q, m, at);
        else if (layout == Layout::Int24)
            bigEndian ? StoreInt24<true>(q, m, at) : StoreInt24<false>(q, m, at);
        else
            bigEndian ? StoreInt32<true>(q, m, at) : StoreInt32<false>(q, m, at);
    }
}

ASIO_KERNEL void StoreFloats(const float* values, int n, Layout layout, bool bigEndian, void* to)
{
    auto* bytes = static_cast<unsigned char*>(to);
    if (layout == Layout::Float64)
        bigEndian ? StoreFloat64<true>(values, n, bytes) : StoreFloat64<false>(values, n, bytes);
    else
        bigEndian ? StoreFloat32<true>(values, n, bytes) : StoreFloat32<false>(values, n, bytes);
}

ASIO_KERNEL void LoadSamples(const void* from, int n, Layout layout, bool bigEndian, int shift, float* to)
{
    const auto* bytes = static_cast<const unsigned char*>(from);
    switch (layout) {
    case Layout::Int16:
        return bigEndian ? LoadInt16<true>(bytes, n, to) : LoadInt16<false>(bytes, n, to);
    case Layout::Int24:
        return bigEndian ? LoadInt24<true>(bytes, n, to) : LoadInt24<false>(bytes, n, to);
    case Layout::Int32:
        return bigEndian ? LoadInt32<true>(bytes, n, shift, to) : LoadInt32<false>(bytes, n, shift, to);
    case Layout::Float32:
        return bigEndian ? LoadFloat32<true>(bytes, n, to) : LoadFloat32<false>(bytes, n, to);
    case Layout::Float64:
        return bigEndian ? LoadFloat64<true>(bytes, n, to) : LoadFloat64<false>(bytes, n, to);
    }
}

} // namespace asiokernels

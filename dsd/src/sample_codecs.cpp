#include "SampleCodecs.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vxdsd {
namespace {

using ByteFloats = std::array<std::array<float, 8>, 256>;

ByteFloats MakeTable(bool lsbFirst)
{
    ByteFloats t{};
    for (int v = 0; v < 256; ++v)
        for (int i = 0; i < 8; ++i) {
            const int bit = lsbFirst ? (v >> i) & 1 : (v >> (7 - i)) & 1;
            t[static_cast<std::size_t>(v)][static_cast<std::size_t>(i)] = bit ? 1.0f : -1.0f;
        }
    return t;
}

double Clip(float x)
{
    if (x >= 1.0f)
        return 1.0;
    return x > -1.0f ? static_cast<double>(x) : -1.0;
}

template <int Bytes> void PutLittleEndian(std::uint32_t v, unsigned char* out)
{
    if constexpr (std::endian::native == std::endian::little && Bytes == 3) {
        // Two stores, not a copy of the value through memory.
        const auto low = static_cast<std::uint16_t>(v);
        std::memcpy(out, &low, 2);
        out[2] = static_cast<unsigned char>(v >> 16);
    } else if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, &v, Bytes);
    } else {
        for (int b = 0; b < Bytes; ++b)
            out[b] = static_cast<unsigned char>(v >> (8 * b));
    }
}

// One loop per sample width, so that the width is not chosen again per
// sample; four samples at a time where the vector unit converts them to
// double, clips and truncates them (the same values as one by one).
template <typename Int, int Bytes>
std::size_t PackAs(const float* in, std::size_t count, double scale, unsigned char* out, std::size_t stride)
{
    std::size_t clipped = 0;
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128 one = _mm_set1_ps(1.0f), minusOne = _mm_set1_ps(-1.0f);
    const __m128d factor = _mm_set1_pd(scale);
    // Per lane, the clipped samples counted down (a true comparison is -1).
    __m128i counts = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4) {
        const __m128 x = _mm_loadu_ps(in + i);
        const __m128 over = _mm_or_ps(_mm_cmpgt_ps(x, one), _mm_cmplt_ps(x, minusOne));
        counts = _mm_add_epi32(counts, _mm_castps_si128(over));
        // max returns its second operand for NaN, which Clip makes -1 too.
        const __m128 c = _mm_min_ps(_mm_max_ps(x, minusOne), one);
        const __m128i low = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(c), factor));
        const __m128i high = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(c, c)), factor));
        // The lanes straight from the registers: through memory each load
        // would wait for the vector's store.
        auto put = [&](std::int32_t v) {
            PutLittleEndian<Bytes>(static_cast<std::uint32_t>(static_cast<Int>(v)), out);
            out += stride;
        };
        put(_mm_cvtsi128_si32(low));
        put(_mm_cvtsi128_si32(_mm_shuffle_epi32(low, 1)));
        put(_mm_cvtsi128_si32(high));
        put(_mm_cvtsi128_si32(_mm_shuffle_epi32(high, 1)));
    }
    alignas(16) std::int32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), counts);
    clipped = static_cast<std::size_t>(-(static_cast<std::int64_t>(lanes[0]) + lanes[1] + lanes[2] + lanes[3]));
#endif
    for (; i < count; ++i, out += stride) {
        clipped += in[i] > 1.0f || in[i] < -1.0f ? 1 : 0;
        PutLittleEndian<Bytes>(static_cast<std::uint32_t>(static_cast<Int>(Clip(in[i]) * scale)), out);
    }
    return clipped;
}

} // namespace

void UnpackDsd(const unsigned char* bytes, std::size_t count, bool lsbFirst, float* out)
{
    static const ByteFloats msb = MakeTable(false);
    static const ByteFloats lsb = MakeTable(true);
    const ByteFloats& table = lsbFirst ? lsb : msb;
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(out + 8 * i, table[bytes[i]].data(), 8 * sizeof(float));
}

std::size_t PackPcm(const float* in, std::size_t count, int bits, unsigned char* out, std::size_t stride)
{
    switch (bits) {
    case 32:
        return PackAs<std::int32_t, 4>(in, count, 2147483647.0, out, stride);
    case 24:
        return PackAs<std::int32_t, 3>(in, count, 8388607.0, out, stride);
    case 16:
        return PackAs<std::int16_t, 2>(in, count, 32767.0, out, stride);
    default:
        return PackAs<std::int8_t, 1>(in, count, 127.0, out, stride);
    }
}

} // namespace vxdsd

#include "SampleCodecs.h"

#include <array>
#include <cstdint>
#include <cstring>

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
    std::size_t clipped = 0;
    for (std::size_t i = 0; i < count; ++i, out += stride) {
        clipped += in[i] > 1.0f || in[i] < -1.0f ? 1 : 0;
        const double x = Clip(in[i]);
        switch (bits) {
        case 32: {
            const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(x * 2147483647.0));
            out[0] = static_cast<unsigned char>(v);
            out[1] = static_cast<unsigned char>(v >> 8);
            out[2] = static_cast<unsigned char>(v >> 16);
            out[3] = static_cast<unsigned char>(v >> 24);
            break;
        }
        case 24: {
            const auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(x * 8388607.0));
            out[0] = static_cast<unsigned char>(v);
            out[1] = static_cast<unsigned char>(v >> 8);
            out[2] = static_cast<unsigned char>(v >> 16);
            break;
        }
        case 16: {
            const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(x * 32767.0));
            out[0] = static_cast<unsigned char>(v);
            out[1] = static_cast<unsigned char>(v >> 8);
            break;
        }
        default:
            out[0] = static_cast<unsigned char>(static_cast<std::int8_t>(x * 127.0));
            break;
        }
    }
    return clipped;
}

} // namespace vxdsd

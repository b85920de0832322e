#include "G711.h"

namespace {
constexpr int kBias = 33;
constexpr int kMax14 = 8191;
} // namespace

std::int16_t MulawExpand(std::uint8_t code)
{
    const int c = static_cast<std::uint8_t>(~code);
    int magnitude = (((c & 0x0F) << 3) + 0x84) << ((c & 0x70) >> 4);
    magnitude -= 0x84;
    return static_cast<std::int16_t>((c & 0x80) ? -magnitude : magnitude);
}

std::uint8_t MulawCompress(int linear14)
{
    if (linear14 > kMax14)
        linear14 = kMax14;
    if (linear14 < -kMax14 - 1)
        linear14 = -kMax14 - 1;
    // Negative values fold to one's complement so -1 lands on negative zero.
    const bool negative = linear14 < 0;
    int magnitude = (negative ? ~linear14 : linear14) + kBias;
    if (magnitude > kMax14)
        magnitude = kMax14;
    int segment = 0;
    while (magnitude >= (64 << segment))
        ++segment;
    const int mantissa = (magnitude >> (segment + 1)) & 0x0F;
    const int code = (negative ? 0x80 : 0x00) | (segment << 4) | mantissa;
    return static_cast<std::uint8_t>(~code);
}

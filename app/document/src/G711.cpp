#include "document/G711.h"

#include <algorithm>

int AlawExpand(std::uint8_t code)
{
    const int value = code ^ 0x55;
    const int segment = (value >> 4) & 7;
    int magnitude = ((value & 0x0F) << 4) + 8;
    if (segment != 0)
        magnitude = (magnitude + 0x100) << (segment - 1);
    return (value & 0x80) ? magnitude : -magnitude;
}

void AlawExpandBuffer(std::size_t count, const std::int16_t* alaw, std::int16_t* linear)
{
    for (std::size_t i = 0; i < count; ++i)
        linear[i] = static_cast<std::int16_t>(AlawExpand(static_cast<std::uint8_t>(alaw[i] & 0xFF)));
}

std::uint8_t AlawCompress(bool negative, int magnitude)
{
    int code;
    if (magnitude >= 4096) {
        code = 0x7F;
    } else if (magnitude < 32) {
        code = magnitude >> 1;
    } else {
        int segment = 1;
        while ((magnitude >> (segment + 5)) != 0)
            ++segment;
        code = (segment << 4) | ((magnitude >> segment) & 0x0F);
    }
    return static_cast<std::uint8_t>((negative ? code : (code | 0x80)) ^ 0x55);
}

int MulawExpand(std::uint8_t code)
{
    const int value = ~code & 0xFF;
    const int magnitude = (((value & 0x0F) << 3) + 0x84) << ((value & 0x70) >> 4);
    return (value & 0x80) ? 0x84 - magnitude : magnitude - 0x84;
}

std::uint8_t MulawCompress(int linear14)
{
    const int mask = linear14 < 0 ? 0x7F : 0xFF;
    // The bias of 33 puts every segment's end on a power of two.
    const int biased = (linear14 < 0 ? std::min(-linear14, 8159) : std::min(linear14, 8159)) + 33;
    if (biased > 0x1FFF)
        return static_cast<std::uint8_t>(0x7F ^ mask);
    int segment = 0;
    while (segment < 7 && biased >= (0x40 << segment))
        ++segment;
    const int code = (segment << 4) | ((biased >> (segment + 1)) & 0x0F);
    return static_cast<std::uint8_t>(code ^ mask);
}

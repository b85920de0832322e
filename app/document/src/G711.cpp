#include "document/G711.h"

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

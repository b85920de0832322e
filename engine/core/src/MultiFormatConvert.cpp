#include "MultiFormatConvert.h"

#include "G711.h"

#include <algorithm>

namespace {

enum LowCode : std::uint32_t { kAiffSigned = 1, kAuLinear = 2, kAiffUnsigned = 3 };

void ReverseEach(unsigned char* bytes, std::size_t count, std::size_t width)
{
    for (std::size_t i = 0; i + width <= count; i += width)
        std::reverse(bytes + i, bytes + i + width);
}

// Flips the sign bit, the top bit of the most significant (last) WAVE byte.
void FlipSignEach(unsigned char* bytes, std::size_t count, std::size_t width)
{
    for (std::size_t i = 0; i + width <= count; i += width)
        bytes[i + width - 1] ^= 0x80;
}

} // namespace

void ConvertToFileLayout(std::uint32_t sampleCode, unsigned char* bytes, std::size_t count)
{
    const std::uint32_t low = sampleCode & 0xFFFF;
    const std::size_t width = sampleCode >> 16;
    if (low != kAiffSigned && low != kAuLinear && low != kAiffUnsigned)
        return;
    if (width < 1 || width > 4)
        return;
    if (width == 1) {
        // WAVE's 8-bit samples are unsigned; AIFF's unsigned kind keeps them.
        if (low != kAiffUnsigned)
            FlipSignEach(bytes, count, 1);
        return;
    }
    if (low == kAiffUnsigned)
        FlipSignEach(bytes, count, width);
    ReverseEach(bytes, count, width);
}

std::size_t EncodeMulawBlock(const unsigned char* bytes, std::size_t count, unsigned char* codes)
{
    const std::size_t samples = count / 2;
    for (std::size_t i = 0; i < samples; ++i) {
        const auto sample = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        // 16 to 14 bits, rounded; the top end would round past the range.
        const int linear14 = std::min((sample + 8) >> 2, 8191);
        codes[i] = MulawCompress(linear14);
    }
    return samples;
}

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

WAVEFORMATEX Mp3InputFormat(const WAVEFORMATEX& format)
{
    WAVEFORMATEX encoded = format;
    if (format.wBitsPerSample > 16) {
        encoded.wBitsPerSample = 16;
        encoded.nBlockAlign = static_cast<WORD>(format.nChannels * 2);
        encoded.nAvgBytesPerSec = format.nSamplesPerSec * encoded.nBlockAlign;
    }
    return encoded;
}

std::size_t NarrowToSixteenBits(unsigned char* bytes, std::size_t count, int bits)
{
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    const int shift = bits - 16;
    const std::size_t samples = count / width;
    for (std::size_t i = 0; i < samples; ++i) {
        const unsigned char* in = bytes + i * width;
        // The top byte carries the sign; the value is built in a wider signed type.
        std::int64_t value = static_cast<std::int8_t>(in[width - 1]);
        for (std::size_t b = width - 1; b-- > 0;)
            value = value * 256 + in[b];
        const std::int64_t rounded = std::min<std::int64_t>((value + (std::int64_t{1} << (shift - 1))) >> shift, 32767);
        bytes[2 * i] = static_cast<unsigned char>(rounded & 0xFF);
        bytes[2 * i + 1] = static_cast<unsigned char>((rounded >> 8) & 0xFF);
    }
    return samples * 2;
}

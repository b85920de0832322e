// Raw sample reads that turn the file's sample layout into the WAVE layout.
#include <algorithm>
#include <cstdint>

#include "G711.h"
#include "VxWaveCore/WaveFile.h"

namespace {

void FlipTopBits(unsigned char* bytes, std::int64_t count)
{
    for (std::int64_t i = 0; i < count; ++i)
        bytes[i] ^= 0x80;
}

// Reverses each sample of width bytes; flipSign also flips the top bit of
// the most significant byte (offset binary to two's complement).
void SwapSamples(unsigned char* bytes, std::int64_t count, int width, bool flipSign)
{
    const std::int64_t whole = count / width * width;
    for (std::int64_t i = 0; i < whole; i += width) {
        std::reverse(bytes + i, bytes + i + width);
        if (flipSign)
            bytes[i + width - 1] ^= 0x80;
    }
}

bool IsMulaw(DWORD sampleCode)
{
    return (sampleCode & 0xFFFF) == WVSAMPLE_MULAW && (sampleCode >> 16) == 1;
}

// Every layout but µ-law converts in place.
void ConvertInPlace(DWORD sampleCode, unsigned char* bytes, std::int64_t count)
{
    const DWORD layout = sampleCode & 0xFFFF;
    const int width = static_cast<int>(sampleCode >> 16);
    const bool signedBigEndian = layout == WVSAMPLE_BIGENDIAN || layout == WVSAMPLE_SND_LINEAR;
    const bool unsignedBigEndian = layout == WVSAMPLE_BIGENDIAN_UNSIGNED;
    if (!signedBigEndian && !unsignedBigEndian)
        return;
    if (width == 1) {
        if (signedBigEndian)
            FlipTopBits(bytes, count);
    } else if (width >= 2 && width <= 4) {
        SwapSamples(bytes, count, width, unsignedBigEndian);
    }
}

std::int64_t ReadRaw(HFILE_D file, void* buffer, std::int64_t byteCount)
{
    if (!buffer || byteCount <= 0)
        return 0;
    return std::max<std::int64_t>(mmioRead_D(file, buffer, byteCount), 0);
}

void SetBits(int* bitsOut, int bits)
{
    if (bitsOut)
        *bitsOut = bits;
}

// µ-law goes straight back to 8-bit unsigned: the top byte of the expanded
// sample, without the detour through a scratch area twice the read's size.
std::int64_t ToReportedLayout(DWORD sampleCode, void* buffer, std::int64_t read)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    if (IsMulaw(sampleCode)) {
        for (std::int64_t i = 0; i < read; ++i)
            bytes[i] = static_cast<unsigned char>((MulawExpand(bytes[i]) >> 8) + 128);
    } else {
        ConvertInPlace(sampleCode, bytes, read);
    }
    return read;
}

} // namespace

std::int64_t __wvRead_D(HFILE_D file, DWORD sampleCode, void* scratch, void* buffer, int* bitsOut,
                        std::int64_t byteCount)
{
    SetBits(bitsOut, 0);
    if (IsMulaw(sampleCode) && !scratch)
        return 0;
    const std::int64_t read = ReadRaw(file, buffer, byteCount);
    auto* bytes = static_cast<unsigned char*>(buffer);
    if (IsMulaw(sampleCode)) {
        auto* wide = static_cast<unsigned char*>(scratch);
        for (std::int64_t i = 0; i < read; ++i) {
            const auto sample = static_cast<std::uint16_t>(MulawExpand(bytes[i]));
            wide[2 * i] = static_cast<unsigned char>(sample);
            wide[2 * i + 1] = static_cast<unsigned char>(sample >> 8);
        }
        SetBits(bitsOut, 16);
    } else {
        ConvertInPlace(sampleCode, bytes, read);
    }
    return read;
}

std::int64_t _wvRead_D(HFILE_D file, DWORD sampleCode, void* /*scratch*/, void* buffer, int* bitsOut,
                       std::int64_t byteCount)
{
    SetBits(bitsOut, 0);
    return ToReportedLayout(sampleCode, buffer, ReadRaw(file, buffer, byteCount));
}

std::int64_t _wvReadAt_D(HFILE_D file, std::int64_t offset, DWORD sampleCode, void* buffer, std::int64_t byteCount)
{
    if (!buffer || byteCount <= 0)
        return 0;
    return ToReportedLayout(sampleCode, buffer, std::max<std::int64_t>(mmioReadAt_D(file, offset, buffer, byteCount), 0));
}

int _wvRead(HFILE_D file, DWORD sampleCode, void* scratch, void* buffer, int* bitsOut, int byteCount)
{
    return static_cast<int>(_wvRead_D(file, sampleCode, scratch, buffer, bitsOut, byteCount));
}

#include "SoftwareGain.h"

#include <cstdint>
#include <cstring>

namespace mme {

namespace {

constexpr DWORD kFullVolume = 0xFFFFFFFF;

std::int64_t ReadInt(const char* in, int bytes)
{
    std::uint64_t raw = 0;
    for (int i = 0; i < bytes; ++i)
        raw |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    if (bytes == 1)
        return static_cast<std::int64_t>(raw) - 128;
    const int shift = 64 - 8 * bytes;
    return static_cast<std::int64_t>(raw << shift) >> shift;
}

void WriteInt(std::int64_t value, char* out, int bytes)
{
    if (bytes == 1)
        value += 128;
    const auto raw = static_cast<std::uint64_t>(value);
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<char>((raw >> (8 * i)) & 0xFF);
}

void ScaleSample(const SampleFormat& format, WORD level, char* sample)
{
    if (format.isFloat) {
        if (format.bits == 64) {
            double v;
            std::memcpy(&v, sample, 8);
            v = v * level / 0xFFFF;
            std::memcpy(sample, &v, 8);
        } else {
            float v;
            std::memcpy(&v, sample, 4);
            v = static_cast<float>(static_cast<double>(v) * level / 0xFFFF);
            std::memcpy(sample, &v, 4);
        }
        return;
    }
    const int bytes = format.bits / 8;
    WriteInt(ReadInt(sample, bytes) * level / 0xFFFF, sample, bytes);
}

} // namespace

void ApplyGain(const SampleFormat& format, DWORD volume, char* data, DWORD frames)
{
    if (volume == kFullVolume)
        return;
    const WORD left = static_cast<WORD>(volume & 0xFFFF);
    const WORD right = format.channels == 1 ? left : static_cast<WORD>(volume >> 16);
    const std::size_t sampleBytes = format.bits / 8;
    for (DWORD f = 0; f < frames; ++f)
        for (WORD c = 0; c < format.channels; ++c) {
            ScaleSample(format, (c % 2) == 0 ? left : right, data);
            data += sampleBytes;
        }
}

} // namespace mme

#include "document/SampleFileBuffer.h"

#include <cstdint>

namespace {

int Sample(const unsigned char* p, int bits)
{
    switch (bits) {
    case 8:
        return p[0] - 128;
    case 16:
        return static_cast<std::int16_t>(p[0] | (p[1] << 8));
    case 24: {
        const std::uint32_t raw = p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
        return static_cast<std::int32_t>(raw << 8) >> 8;
    }
    default:
        return static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
    }
}

bool Supported(int bits, int channels)
{
    return (bits == 8 || bits == 16 || bits == 24 || bits == 32) && (channels == 1 || channels == 2);
}

} // namespace

void UnpackSampleFrame(const unsigned char* frame, int* left, int* right, int bits, int channels)
{
    if (!Supported(bits, channels))
        return;
    const int first = Sample(frame, bits);
    *left = first;
    *right = channels == 2 ? Sample(frame + bits / 8, bits) : first;
}

void UnpackSampleFrameFloat(const unsigned char* frame, float* left, float* right, int bits, int channels)
{
    if (!Supported(bits, channels))
        return;
    int l = 0;
    int r = 0;
    UnpackSampleFrame(frame, &l, &r, bits, channels);
    const double scale = static_cast<double>(1LL << (bits - 1));
    *left = static_cast<float>(l / scale);
    *right = static_cast<float>(r / scale);
}

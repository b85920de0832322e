#include "document/SamplePairBits.h"

#include <climits>
#include <cmath>

int SampleMinimum(int bits)
{
    switch (bits) {
    case 8:
        return -128;
    case 16:
        return -32768;
    case 24:
        return -8388608;
    default:
        return INT_MIN;
    }
}

int SampleMaximum(int bits)
{
    switch (bits) {
    case 8:
        return 127;
    case 16:
        return 32767;
    case 24:
        return 8388607;
    default:
        return INT_MAX;
    }
}

int ClampSample(long long value, int bits)
{
    if (value < SampleMinimum(bits))
        return SampleMinimum(bits);
    if (value > SampleMaximum(bits))
        return SampleMaximum(bits);
    return static_cast<int>(value);
}

namespace {

int ScaleDepth(int value, int sourceBits, int targetBits)
{
    const double scaled = value / std::ldexp(1.0, sourceBits - 1) * std::ldexp(1.0, targetBits - 1);
    const long long truncated = static_cast<long long>(std::trunc(scaled));
    return targetBits == 32 ? static_cast<int>(truncated) : ClampSample(truncated, targetBits);
}

} // namespace

void ConvertSamplePairBits(int left, int right, int* outLeft, int* outRight, int sourceBits, int sourceChannels,
                           int targetBits, int targetChannels)
{
    int l = left;
    int r = right;
    if (sourceBits != targetBits) {
        l = ScaleDepth(l, sourceBits, targetBits);
        r = ScaleDepth(r, sourceBits, targetBits);
    }
    if (targetBits == 8) {
        l += 128;
        r += 128;
    }
    if (sourceChannels != targetChannels) {
        if (targetChannels == 2)
            r = l;
        else
            l = r = static_cast<int>((static_cast<double>(l) + r) * 0.5);
    }
    if (outLeft)
        *outLeft = l;
    if (outRight)
        *outRight = r;
}

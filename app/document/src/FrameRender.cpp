#include "FrameRender.h"

#include "document/SamplePairBits.h"
#include "document/SegmentCursor.h"

#include <cmath>

namespace {

int ApplyGain(int value, double gain, GainRounding rounding, int bits)
{
    if (gain == 100.0)
        return value;
    const double scaled = value * gain / 100.0;
    const double rounded = rounding == GainRounding::HalfAwayFromZero ? std::round(scaled) : std::trunc(scaled);
    return ClampSample(static_cast<long long>(rounded), bits);
}

} // namespace

int RenderSample(SegmentCursor& cursor, double gainPercent, GainRounding rounding, int documentBits,
                 int documentChannels)
{
    int left = 0;
    int right = 0;
    cursor.Next(&left, &right);
    const int bits = cursor.Bits();
    const int channels = cursor.Channels();
    left = ApplyGain(left, gainPercent, rounding, bits);
    right = channels == 1 ? left : ApplyGain(right, gainPercent, rounding, bits);
    if (bits == documentBits && channels == documentChannels && bits != 8)
        return cursor.ChannelIndex() != 0 ? right : left;
    const int sourceChannels = documentChannels == 1 ? 1 : channels;
    int outLeft = 0;
    int outRight = 0;
    ConvertSamplePairBits(left, right, &outLeft, &outRight, bits, sourceChannels, documentBits, documentChannels);
    return cursor.ChannelIndex() != 0 ? outRight : outLeft;
}

void WriteSample(SampleFileBuffer& out, QVTAUDIOMULTIFORMATFILEIOSTRUCT& writer, int value, int bits)
{
    unsigned char bytes[4];
    const auto raw = static_cast<std::uint32_t>(value);
    const int count = bits / 8;
    for (int b = 0; b < count; ++b)
        bytes[b] = static_cast<unsigned char>(raw >> (8 * b));
    out.Write(&writer, bytes, count);
}

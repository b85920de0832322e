// WaveDocument::ReadFrames: the segment lists rendered into interleaved
// signed samples of the document's format.
#include "document/WaveDocument.h"

#include "document/SegmentCursor.h"
#include "document/SamplePairBits.h"

#include <cstring>

namespace {

// The pair in the document's depth and channel count, centred on zero.
void ConvertPair(int* first, int* second, int sourceBits, int sourceChannels, int bits, int channels)
{
    int left = 0;
    int right = 0;
    ConvertSamplePairBits(*first, *second, &left, &right, sourceBits, sourceChannels, bits, channels);
    // 8-bit targets come back as unsigned storage.
    const int offset = bits == 8 ? 128 : 0;
    *first = left - offset;
    *second = right - offset;
}

void StoreSample(unsigned char* slot, int bits, std::int32_t value)
{
    switch (bits) {
    case 8: {
        const auto v = static_cast<std::int8_t>(value);
        std::memcpy(slot, &v, 1);
        break;
    }
    case 16: {
        const auto v = static_cast<std::int16_t>(value);
        std::memcpy(slot, &v, 2);
        break;
    }
    default:
        std::memcpy(slot, &value, 4);
        break;
    }
}

} // namespace

bool WaveDocument::ReadFrames(std::int64_t from, std::int64_t to, void* buffer, std::int64_t bufferBytes,
                              int channelSelection) const
{
    CQVTAutoLock hold(lock_.get());
    if (!buffer || bufferBytes < 0)
        return false;
    if (to > length_) {
        std::memset(buffer, 0, static_cast<std::size_t>(bufferBytes));
        return false;
    }
    if (from < 0 || from >= to)
        return false;

    const int bits = bits_;
    const int channels = channels_ == 2 ? 2 : 1;
    const int slot = bits == 8 ? 1 : bits == 16 ? 2 : 4;
    const std::int64_t frameBytes = static_cast<std::int64_t>(slot) * channels;

    SegmentCursor left(*this, 0);
    SegmentCursor right(*this, 1);
    SegmentCursor* cursors[2] = {&left, &right};
    for (int c = 0; c < channels; ++c)
        cursors[c]->Start(from, to);

    auto* out = static_cast<unsigned char*>(buffer);
    std::int64_t written = 0;
    for (std::int64_t frame = from; frame < to; ++frame) {
        if (written + frameBytes > bufferBytes)
            return false;
        for (int c = 0; c < channels; ++c) {
            SegmentCursor& cursor = *cursors[c];
            std::int32_t value = 0;
            int first = 0;
            int second = 0;
            // A list that ends early reads as silence for the rest of the range.
            if (cursor.Next(&first, &second)) {
                const int sourceBits = cursor.Bits();
                const int sourceChannels = cursor.Channels();
                ConvertPair(&first, &second, sourceBits, sourceChannels, bits, channels);
                if (sourceBits == 16 && sourceChannels == 2) {
                    if (channelSelection == 1)
                        second = 0;
                    else if (channelSelection == 2)
                        first = 0;
                }
                value = cursor.ChannelIndex() == 0 ? first : second;
            }
            StoreSample(out + written + static_cast<std::int64_t>(slot) * c, bits, value);
        }
        written += frameBytes;
    }
    return !left.SourceFailed() && !right.SourceFailed();
}

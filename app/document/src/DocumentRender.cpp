// WaveDocument::ReadFrames: the segment lists rendered into interleaved
// signed samples of the document's format.
#include "document/WaveDocument.h"

#include "SegmentSource.h"
#include "document/SamplePairBits.h"

#include <cstring>

namespace {

// The pair in the document's depth and channel count, centred on zero.
void ConvertPair(std::int32_t* first, std::int32_t* second, int sourceBits, int sourceChannels, int bits,
                 int channels)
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

struct ChannelCursor {
    WaveSegment* segment = nullptr;
    std::int64_t segmentStart = 0; // document frame where segment begins
    std::int64_t position = 0;     // next source frame
    std::int64_t stop = 0;         // source frame to stop at
    SegmentSource source;
};

void EnterSegment(ChannelCursor& cursor, std::int64_t firstSourceFrame, std::int64_t to,
                  const CAudioFileMemoryCache* cache)
{
    WaveSegment& s = *cursor.segment;
    cursor.position = firstSourceFrame;
    cursor.stop = to < cursor.segmentStart + s.Length() ? s.start + (to - cursor.segmentStart) : s.end;
    cursor.source.Open(s, cursor.position, cache);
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

    ChannelCursor cursors[2];
    for (int c = 0; c < channels; ++c) {
        std::int64_t sourceFrame = 0;
        cursors[c].segment = FindSegment(from, &sourceFrame, &cursors[c].segmentStart, c);
        if (cursors[c].segment)
            EnterSegment(cursors[c], sourceFrame, to, cache_);
    }

    auto* out = static_cast<unsigned char*>(buffer);
    std::int64_t written = 0;
    bool sourcesOk = true;
    for (std::int64_t frame = from; frame < to; ++frame) {
        if (written + frameBytes > bufferBytes)
            return false;
        for (int c = 0; c < channels; ++c) {
            ChannelCursor& cursor = cursors[c];
            while (cursor.segment && cursor.position >= cursor.stop) {
                cursor.segmentStart += cursor.segment->Length();
                cursor.segment = cursor.segment->next;
                if (cursor.segment)
                    EnterSegment(cursor, cursor.segment->start, to, cache_);
            }
            std::int32_t value = 0;
            if (cursor.segment) {
                std::int32_t first = 0;
                std::int32_t second = 0;
                cursor.source.ReadFrame(&first, &second);
                ++cursor.position;
                const int sourceBits = cursor.source.Bits();
                const int sourceChannels = cursor.source.Channels();
                ConvertPair(&first, &second, sourceBits, sourceChannels, bits, channels);
                if (sourceBits == 16 && sourceChannels == 2) {
                    if (channelSelection == 1)
                        second = 0;
                    else if (channelSelection == 2)
                        first = 0;
                }
                value = cursor.segment->channelIndex == 0 ? first : second;
                sourcesOk = sourcesOk && !cursor.source.Failed();
            }
            // A list that ends early reads as silence for the rest of the range.
            StoreSample(out + written + static_cast<std::int64_t>(slot) * c, bits, value);
        }
        written += frameBytes;
    }
    return sourcesOk;
}

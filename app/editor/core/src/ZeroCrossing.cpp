#include "editor/ZeroCrossing.h"

#include "document/SampleFileBuffer.h"
#include "document/SegmentCursor.h"
#include "document/WaveDocument.h"

#include "VxWaveCore/WaveFile.h"

#include <algorithm>

namespace {

bool Crosses(int previous, int current)
{
    return (previous < 0 && current > 0) || (previous > 0 && current < 0) || previous == 0 || current == 0;
}

int ListOf(int selectedChannel)
{
    return selectedChannel == 2 ? DOC_CHANNEL_RIGHT : DOC_CHANNEL_LEFT;
}

int SearchForward(const WaveDocument& document, int selectedChannel, std::int64_t a, std::int64_t* result)
{
    const std::int64_t base = std::max<std::int64_t>(a - 1, 0);
    SegmentCursor cursor(document, ListOf(selectedChannel));
    if (!cursor.Start(base, document.GetLength()))
        return 1;
    std::int64_t n = 0;
    bool havePrevious = false;
    int previous = 0;
    while (cursor.HasFrame()) {
        if (cursor.AtSilence()) {
            *result = base + n;
            return 1;
        }
        if (cursor.SourceFailed())
            return 0;
        int left = 0;
        int right = 0;
        cursor.Next(&left, &right);
        if (cursor.LastReadFailed())
            return 0;
        const int current = selectedChannel == 2 ? right : left;
        if (havePrevious && Crosses(previous, current)) {
            *result = base + n;
            return 1;
        }
        previous = current;
        havePrevious = true;
        ++n;
    }
    return 1;
}

// One source opened for reads of single frames at any position.
class FrameReader {
public:
    explicit FrameReader(const WaveSegment& segment)
    {
        WAVEFORMATEX format{};
        handle_ = wvOpenFileAndSeek_D(segment.path.c_str(), 0, &format, nullptr, &dataOffset_, 0, nullptr, nullptr,
                                      &sampleCode_, nullptr);
        bits_ = format.wBitsPerSample;
        channels_ = format.nChannels;
        const bool usable = format.wFormatTag == WAVE_FORMAT_PCM && (channels_ == 1 || channels_ == 2) &&
                            (bits_ == 8 || bits_ == 16 || bits_ == 24 || bits_ == 32);
        if (handle_ && !usable) {
            mmioClose_D(handle_, 0);
            handle_ = 0;
        }
    }
    ~FrameReader()
    {
        if (handle_)
            mmioClose_D(handle_, 0);
    }
    FrameReader(const FrameReader&) = delete;
    FrameReader& operator=(const FrameReader&) = delete;

    bool IsOpen() const { return handle_ != 0; }
    bool Read(std::int64_t sourceFrame, int* left, int* right)
    {
        const std::int64_t frameBytes = bits_ / 8 * channels_;
        unsigned char frame[8];
        mmioSeek_D(handle_, dataOffset_ + sourceFrame * frameBytes, SEEK_SET);
        if (_wvRead_D(handle_, sampleCode_, nullptr, frame, nullptr, frameBytes) < frameBytes)
            return false;
        UnpackSampleFrame(frame, left, right, bits_, channels_);
        return true;
    }

private:
    HFILE_D handle_ = 0;
    std::int64_t dataOffset_ = 0;
    DWORD sampleCode_ = 0;
    int bits_ = 0;
    int channels_ = 0;
};

int SearchBackward(const WaveDocument& document, int selectedChannel, std::int64_t a, std::int64_t* result)
{
    const int list = ListOf(selectedChannel);
    std::int64_t sourceFrame = 0;
    std::int64_t segmentStart = 0;
    WaveSegment* segment = document.FindSegment(a, &sourceFrame, &segmentStart, list);
    // The frame the walk reads first; results count from it.
    std::int64_t walkStart = a;
    if (segment == nullptr || sourceFrame == segment->start) {
        // Frame a opens its segment (or lies past the list): the walk starts
        // at the last frame before it.
        const std::int64_t opening = segment ? segmentStart : std::min(a, segmentStart);
        if (opening == 0)
            return 1;
        walkStart = opening - 1;
        segment = document.FindSegment(walkStart, &sourceFrame, &segmentStart, list);
    }
    std::int64_t n = 0;
    bool havePrevious = false;
    int previous = 0;
    while (segment != nullptr) {
        if (segment->IsSilence()) {
            *result = walkStart + 1 - n;
            return 1;
        }
        FrameReader reader(*segment);
        if (!reader.IsOpen())
            return 0;
        for (std::int64_t f = sourceFrame; f >= segment->start; --f) {
            int left = 0;
            int right = 0;
            if (!reader.Read(f, &left, &right))
                return 0;
            const int current = selectedChannel == 2 ? right : left;
            if (havePrevious && Crosses(previous, current)) {
                *result = walkStart + 1 - n;
                return 1;
            }
            previous = current;
            havePrevious = true;
            ++n;
        }
        if (segmentStart == 0)
            return 1;
        segment = document.FindSegment(segmentStart - 1, &sourceFrame, &segmentStart, list);
    }
    return 1;
}

} // namespace

int FindZeroCrossing(const WaveDocument* document, int selectedChannel, int forward, std::int64_t frame,
                     std::int64_t* result)
{
    if (document == nullptr || result == nullptr)
        return 0;
    *result = frame;
    return forward ? SearchForward(*document, selectedChannel, frame, result)
                   : SearchBackward(*document, selectedChannel, frame, result);
}

bool AdjustRangeToZeroCrossings(const WaveDocument* document, int selectedChannel, bool outward, bool isSelection,
                                std::int64_t* start, std::int64_t* end)
{
    std::int64_t s = std::min(*start, *end);
    std::int64_t e = std::max(*start, *end);
    if (s == e)
        return false;
    const std::int64_t oldStart = s;
    const std::int64_t oldEnd = e;
    if (outward) {
        FindZeroCrossing(document, selectedChannel, 1, oldEnd, &e);
        if (oldStart != 0)
            FindZeroCrossing(document, selectedChannel, 0, oldStart, &s);
    } else {
        if (oldStart != 0)
            FindZeroCrossing(document, selectedChannel, 1, oldStart, &s);
        FindZeroCrossing(document, selectedChannel, 0, oldEnd, &e);
    }
    if (s == oldStart && e == oldEnd)
        return false;
    if (isSelection && s == e)
        e = s + 1;
    *start = s;
    *end = e;
    return true;
}

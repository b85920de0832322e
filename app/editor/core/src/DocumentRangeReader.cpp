#include "editor/DocumentRangeReader.h"

#include "document/WaveDocument.h"

#include <algorithm>

int ScaleTo16Bits(int value, int bits)
{
    switch (bits) {
    case 8:
        return value * 256;
    case 24:
        return value >> 8;
    case 32:
        return value >> 16;
    default:
        return value;
    }
}

namespace {

// The segment's channel of the cursor's next frame, 0 past the range.
int NextValue(SegmentCursor& cursor, bool scale)
{
    int left = 0;
    int right = 0;
    if (!cursor.HasFrame() || !cursor.Next(&left, &right))
        return 0;
    const int value = cursor.ChannelIndex() != 0 ? right : left;
    return scale ? ScaleTo16Bits(value, cursor.Bits()) : value;
}

void Track(int value, int* max, int* min)
{
    *max = std::max(*max, value);
    *min = std::min(*min, value);
}

} // namespace

DocumentRangeReader::DocumentRangeReader(const WaveDocument* document, std::int64_t start, std::int64_t end)
    : document_(document), start_(start), end_(end)
{
}

DocumentRangeReader::~DocumentRangeReader() = default;

int DocumentRangeReader::Open()
{
    if (document_ == nullptr)
        return 0;
    if (start_ == -1)
        start_ = 0;
    if (end_ == -1)
        end_ = document_->GetLength();
    stereo_ = document_->GetChannels() == 2;
    framesRead_ = 0;
    left_ = std::make_unique<SegmentCursor>(*document_, DOC_CHANNEL_LEFT);
    right_ = std::make_unique<SegmentCursor>(*document_, DOC_CHANNEL_RIGHT);
    if (!left_->Start(start_, end_) || (stereo_ && !right_->Start(start_, end_))) {
        Close();
        return 0;
    }
    NoteErrors();
    return 1;
}

void DocumentRangeReader::NoteErrors()
{
    if ((left_ && left_->SourceFailed()) || (right_ && right_->SourceFailed()))
        sourceError_ = true;
}

std::int64_t DocumentRangeReader::ReadFrames(std::int64_t count, std::int16_t* leftOut, int* leftMax, int* leftMin,
                                             std::int16_t* rightOut, int* rightMax, int* rightMin)
{
    const bool leftPeaks = leftMax != nullptr && leftMin != nullptr;
    const bool rightPeaks = rightMax != nullptr && rightMin != nullptr;
    if (leftPeaks)
        *leftMax = *leftMin = 0;
    if (rightPeaks)
        *rightMax = *rightMin = 0;
    if (document_ == nullptr || !left_ || start_ + framesRead_ >= end_ || !left_->HasFrame())
        return 0;

    std::int64_t read = 0;
    for (;;) {
        const int l = NextValue(*left_, true);
        const int r = stereo_ ? NextValue(*right_, true) : 0;
        const int single = stereo_ ? (l + r) / 2 : l;
        if (leftOut) {
            if (rightOut) {
                leftOut[read] = static_cast<std::int16_t>(l);
                rightOut[read] = static_cast<std::int16_t>(r);
            } else {
                leftOut[read] = static_cast<std::int16_t>(single);
            }
        }
        if (leftPeaks) {
            if (rightPeaks) {
                Track(l, leftMax, leftMin);
                Track(r, rightMax, rightMin);
            } else {
                Track(single, leftMax, leftMin);
            }
        }
        ++read;
        ++framesRead_;
        NoteErrors();
        if (start_ + framesRead_ >= end_ || !left_->HasFrame() || read == count)
            break;
    }
    return read;
}

std::int64_t DocumentRangeReader::ReadFramesAt(std::int64_t frame, std::int64_t count, std::int16_t* out, int* max,
                                               int* min)
{
    if (document_ == nullptr || !left_ || frame < start_ || frame >= end_)
        return 0;
    if (!left_->Start(frame, end_) || (stereo_ && !right_->Start(frame, end_)))
        return 0;
    NoteErrors();
    framesRead_ = frame - start_;
    return ReadFrames(count, out, max, min, nullptr, nullptr, nullptr);
}

void DocumentRangeReader::Close()
{
    if (left_)
        left_->Close();
    if (right_)
        right_->Close();
}

std::int64_t ReadDocumentFrames(const WaveDocument* document, std::int64_t first, std::int64_t count, int choice,
                                int scale, std::int16_t* out, int* max, int* min, bool* sourceError)
{
    const bool peaks = max != nullptr && min != nullptr;
    if (peaks)
        *max = *min = 0;
    if (sourceError)
        *sourceError = false;
    if (document == nullptr || count <= 0)
        return 0;
    const bool stereo = document->GetChannels() == 2;
    SegmentCursor left(*document, DOC_CHANNEL_LEFT);
    SegmentCursor right(*document, DOC_CHANNEL_RIGHT);
    if (!left.Start(first, first + count) || (stereo && !right.Start(first, first + count)))
        return 0;
    std::int64_t read = 0;
    while (read < count && left.HasFrame()) {
        const int l = NextValue(left, scale != 0);
        const int r = stereo ? NextValue(right, scale != 0) : 0;
        const int value = !stereo || choice == FRAME_CHOICE_LEFT ? l : choice == FRAME_CHOICE_RIGHT ? r : (l + r) / 2;
        if (out)
            out[read] = static_cast<std::int16_t>(value);
        if (peaks)
            Track(value, max, min);
        ++read;
    }
    if (sourceError)
        *sourceError = left.SourceFailed() || right.SourceFailed();
    return read;
}

#include "document/SegmentCursor.h"

#include "document/WaveDocument.h"

#include "VxWaveCore/WaveFile.h"

#include <cstring>

namespace {

bool IsReadablePcm(const WAVEFORMATEX& format)
{
    const int bits = format.wBitsPerSample;
    return format.wFormatTag == WAVE_FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
           (format.nChannels == 1 || format.nChannels == 2);
}

int ValidBits(int bits, int fallback)
{
    return bits == 8 || bits == 16 || bits == 24 || bits == 32 ? bits : fallback;
}

} // namespace

SegmentCursor::SegmentCursor(const WaveDocument& document, int channel) : document_(document), channel_(channel) {}

SegmentCursor::~SegmentCursor()
{
    Close();
}

bool SegmentCursor::AtSilence() const
{
    return segment_ != nullptr && segment_->IsSilence();
}

std::int64_t SegmentCursor::SilenceLeft() const
{
    return AtSilence() ? sourceStop_ - sourcePosition_ : 0;
}

void SegmentCursor::SkipSilence(std::int64_t frames)
{
    if (frames <= 0 || frames > SilenceLeft())
        return;
    sourcePosition_ += frames;
    SkipUsedUp();
}

std::int64_t SegmentCursor::StoredFramesLeft() const
{
    return segment_ != nullptr && !silent_ ? sourceStop_ - sourcePosition_ : 0;
}

bool SegmentCursor::ReadStored(unsigned char* out, std::int64_t frames)
{
    readBits_ = bits_;
    readChannels_ = channels_;
    readChannelIndex_ = channelIndex_;
    const std::int64_t bytes = frames * (bits_ / 8 * channels_);
    // An image reads as zeros past its end, as frame by frame.
    const std::int64_t valid = buffer_.Read(handle_, out, bytes);
    const bool whole = valid == bytes || buffer_.InImageMode();
    lastReadFailed_ = !whole;
    if (!whole) {
        std::memset(out + valid, 0, static_cast<std::size_t>(bytes - valid));
        sourceFailed_ = true;
        silent_ = true;
    }
    sourcePosition_ += frames;
    SkipUsedUp();
    return whole;
}

bool SegmentCursor::SharesSourceWith(const SegmentCursor& other) const
{
    return StoredFramesLeft() > 0 && other.StoredFramesLeft() > 0 && sourcePosition_ == other.sourcePosition_ &&
           segment_->path == other.segment_->path && bits_ == other.bits_ && channels_ == other.channels_ &&
           dataOffset_ == other.dataOffset_ && sampleCode_ == other.sampleCode_ &&
           buffer_.InImageMode() == other.buffer_.InImageMode();
}

void SegmentCursor::SkipStored(std::int64_t frames)
{
    if (frames <= 0 || frames > StoredFramesLeft())
        return;
    readBits_ = bits_;
    readChannels_ = channels_;
    readChannelIndex_ = channelIndex_;
    lastReadFailed_ = false;
    sourcePosition_ += frames;
    if (sourcePosition_ < sourceStop_) {
        buffer_.SeekSource(handle_, dataOffset_, sourcePosition_ * (bits_ / 8 * channels_), SEEK_SET);
        buffer_.Reset(sampleCode_, TRUE);
    }
    SkipUsedUp();
}

void SegmentCursor::Close()
{
    CloseSource();
    segment_ = nullptr;
}

void SegmentCursor::CloseSource()
{
    if (open_)
        buffer_.CloseSource(handle_, 0);
    open_ = false;
    handle_ = 0;
}

bool SegmentCursor::Start(std::int64_t from, std::int64_t to)
{
    to_ = to;
    std::int64_t sourceFrame = 0;
    std::int64_t segmentStart = 0;
    WaveSegment* segment = document_.FindSegment(from, &sourceFrame, &segmentStart, channel_);
    if (segment == nullptr || from >= to) {
        Close();
        return false;
    }
    if (segment == segment_ && open_ && !silent_) {
        // Same source: move inside it rather than open it again.
        sourcePosition_ = sourceFrame;
        const std::int64_t frameBytes = bits_ / 8 * channels_;
        buffer_.SeekSource(handle_, dataOffset_, sourceFrame * frameBytes, SEEK_SET);
        buffer_.Reset(sampleCode_, TRUE);
        sourceStop_ = segment->end;
        if (segmentStart + segment->Length() > to)
            sourceStop_ = segment->start + (to - segmentStart);
        SkipUsedUp();
        return true;
    }
    Enter(segment, segmentStart, sourceFrame);
    SkipUsedUp();
    return true;
}

void SegmentCursor::Enter(WaveSegment* segment, std::int64_t segmentStart, std::int64_t firstSourceFrame)
{
    CloseSource();
    segment_ = segment;
    segmentStart_ = segmentStart;
    sourcePosition_ = firstSourceFrame;
    sourceStop_ = segment->end;
    if (segmentStart + segment->Length() > to_)
        sourceStop_ = segment->start + (to_ - segmentStart);

    channelIndex_ = segment->channelIndex;
    bits_ = ValidBits(segment->bits, ValidBits(document_.GetBits(), 16));
    channels_ = segment->channels == 2 ? 2 : 1;
    silent_ = segment->IsSilence();
    if (silent_)
        return;

    WAVEFORMATEX format{};
    std::int64_t frames = 0;
    sampleCode_ = 0;
    dataOffset_ = 0;
    handle_ = buffer_.OpenSource(document_.GetMemoryCache(), segment->path.c_str(), 0, &format, &frames, &dataOffset_,
                                 0, nullptr, nullptr, &sampleCode_, nullptr);
    if (handle_ == 0 && !buffer_.InImageMode()) {
        sourceFailed_ = true;
        silent_ = true;
        return;
    }
    open_ = true;
    if (!IsReadablePcm(format)) {
        CloseSource();
        sourceFailed_ = true;
        silent_ = true;
        return;
    }
    bits_ = format.wBitsPerSample;
    channels_ = format.nChannels;
    buffer_.SeekSource(handle_, dataOffset_, firstSourceFrame * (bits_ / 8 * channels_), SEEK_SET);
    buffer_.Reset(sampleCode_, TRUE);
}

// Moves past segments (or the end of one) with nothing left to read.
void SegmentCursor::SkipUsedUp()
{
    while (segment_ != nullptr && sourcePosition_ >= sourceStop_) {
        const std::int64_t nextStart = segmentStart_ + segment_->Length();
        WaveSegment* next = segment_->next;
        if (next == nullptr || nextStart >= to_) {
            Close();
            return;
        }
        Enter(next, nextStart, next->start);
    }
}

bool SegmentCursor::DecodeFrame(int* left, int* right)
{
    *left = 0;
    *right = 0;
    if (silent_)
        return true;
    if (buffer_.InImageMode()) {
        buffer_.ReadFrameFromImage(left, right, bits_, channels_);
        return true;
    }
    unsigned char frame[8];
    const std::int64_t frameBytes = bits_ / 8 * channels_;
    if (buffer_.Read(handle_, frame, frameBytes) < frameBytes)
        return false;
    UnpackSampleFrame(frame, left, right, bits_, channels_);
    return true;
}

bool SegmentCursor::Next(int* left, int* right)
{
    if (segment_ == nullptr)
        return false;
    readBits_ = bits_;
    readChannels_ = channels_;
    readChannelIndex_ = channelIndex_;
    // A source that failed to open reads as silence too.
    lastReadFailed_ = silent_ && !segment_->IsSilence();
    if (!DecodeFrame(left, right)) {
        lastReadFailed_ = true;
        // The file ended before its segment: the rest of it is silence.
        sourceFailed_ = true;
        silent_ = true;
        *left = *right = 0;
    }
    ++sourcePosition_;
    SkipUsedUp();
    return true;
}

#include "DocumentSource.h"

#include "DsdChannelDecoder.h"

#include "document/WaveDocument.h"
#include "playback/AudioFileMemoryCache.h"
#include "playback/OperationRequest.h"

#include "VxWaveCore/SampleConversion.h"
#include "VxWaveCore/SampleMixCopy.h"
#include "VxWaveCore/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

int ValidBits(int bits)
{
    return bits == 8 || bits == 24 || bits == 32 ? bits : 16;
}

} // namespace

DocumentSourceSlot::DocumentSourceSlot() = default;

DocumentSourceSlot::~DocumentSourceSlot()
{
    Close();
}

bool DocumentSourceSlot::Open(const WaveDocument& document, const WaveSegment* list, std::int64_t leadingSilence,
                              int blockFrames)
{
    Close();
    document_ = &document;
    cache_ = document.GetMemoryCache();
    bits_ = ValidBits(document.GetBits());
    bytesPerSample_ = bits_ / 8;
    list_ = list;
    if (leadingSilence > 0) {
        leading_ = std::make_unique<WaveSegment>("", leadingSilence, document.GetRate(), 0, leadingSilence,
                                                 static_cast<WORD>(bits_), 1, 0, const_cast<WaveSegment*>(list),
                                                 false, nullptr);
        list_ = leading_.get();
    }
    listLength_ = SegmentListLength(list_);
    // The leading silence does not own the list it points on to.
    if (!ReserveBlock(blockFrames))
        return false;
    active_ = list_ != nullptr;
    // The proxy of a DSD-native document stands in only when its DSD file cannot be read.
    const bool ownList = leadingSilence <= 0 && (list == document.GetList(0) || list == document.GetList(1));
    if (ownList && document.Dsd().dsdRate != 0) {
        dsd_ = std::make_unique<DsdChannelDecoder>();
        if (!dsd_->Open(document, list_, bits_))
            dsd_.reset();
    }
    rangeStart_ = 0;
    rangeEnd_ = kOpenEnd;
    Restart(0);
    return true;
}

bool DocumentSourceSlot::ReserveBlock(int blockFrames)
{
    const int frames = std::max(blockFrames, 1024);
    try {
        readBuffer_.assign(static_cast<std::size_t>(frames) * 8 * 2, 0);
        channelBuffer_.assign(static_cast<std::size_t>(frames) * 8, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool DocumentSourceSlot::SourceFailed() const
{
    return sourceFailed_ || (dsd_ && dsd_->Failed());
}

void DocumentSourceSlot::Close()
{
    CloseSegmentSource();
    if (leading_)
        leading_->next = nullptr;
    leading_.reset();
    list_ = nullptr;
    segment_ = nullptr;
    active_ = false;
    dsd_.reset();
}

void DocumentSourceSlot::SetRange(std::int64_t start, std::int64_t end)
{
    rangeStart_ = std::max<std::int64_t>(start, 0);
    rangeEnd_ = end;
    loopsDone_ = 0;
    reverseDelivered_ = 0;
    ended_ = false;
    Restart(reverse_ ? EffectiveEnd() : rangeStart_);
}

void DocumentSourceSlot::SetPendingRange(std::int64_t start, std::int64_t end)
{
    // A new end still ahead of the play ends this pass there.
    if (!reverse_ && end != kOpenEnd && position_ < end && end > rangeStart_) {
        rangeEnd_ = end;
        pendingEnd_ = kOpenEnd;
    } else {
        pendingEnd_ = end;
    }
    pendingStart_ = start;
    pendingRange_ = true;
}

void DocumentSourceSlot::RequestReposition(std::int64_t start, std::int64_t end)
{
    repositionStart_ = std::max<std::int64_t>(start, 0);
    repositionEnd_ = end;
    repositionPending_ = true;
}

void DocumentSourceSlot::SetReverse(bool on)
{
    if (on && !reverse_) {
        reversePosition_ = position_;
        reverseDelivered_ = 0;
    }
    reverse_ = on;
}

std::int64_t DocumentSourceSlot::EffectiveEnd() const
{
    if (rangeEnd_ == kOpenEnd)
        return listLength_;
    return continuePastEnd_ ? rangeEnd_ : std::min(rangeEnd_, listLength_);
}

void DocumentSourceSlot::Restart(std::int64_t at)
{
    if (pendingRange_) {
        rangeStart_ = std::max<std::int64_t>(pendingStart_, 0);
        if (pendingEnd_ != kOpenEnd || rangeEnd_ == kOpenEnd)
            rangeEnd_ = pendingEnd_ == kOpenEnd ? rangeEnd_ : pendingEnd_;
        pendingRange_ = false;
        at = rangeStart_;
    }
    restartPending_ = false;
    reversePosition_ = at;
    Locate(at);
}

void DocumentSourceSlot::Locate(std::int64_t position)
{
    position_ = position;
    segment_ = list_;
    segmentStart_ = 0;
    while (segment_ && segmentStart_ + segment_->Length() <= position) {
        segmentStart_ += segment_->Length();
        segment_ = segment_->next;
    }
    OpenSegmentSource();
}

void DocumentSourceSlot::CloseSegmentSource()
{
    if (file_)
        mmioClose_D(file_, 0);
    file_ = 0;
    if (pinned_ && cache_)
        cache_->UnpinImage(imageToken_);
    pinned_ = false;
    imageToken_ = nullptr;
    image_ = nullptr;
    imageFrames_ = 0;
    openedFor_ = nullptr;
    openPending_ = false;
}

void DocumentSourceSlot::OpenSegmentSource()
{
    const WaveSegment* segment = segment_;
    if (segment == openedFor_ || dsd_)
        return;
    // A segment of the same file goes on reading the open source.
    if (segment && openedFor_ && (file_ || image_) && !segment->IsSilence() && segment->path == openedFor_->path) {
        openedFor_ = segment;
        return;
    }
    CloseSegmentSource();
    openedFor_ = segment;
    // Opened on the first read that needs it: a slot whose frames come
    // through the other channel's reads never opens it.
    openPending_ = segment && !segment->IsSilence();
}

void DocumentSourceSlot::OpenPendingSource()
{
    if (!openPending_)
        return;
    openPending_ = false;
    const WaveSegment* segment = openedFor_;
    if (cache_) {
        const void* image = nullptr;
        imageToken_ = cache_->PinImage(segment->path.c_str(), &image, &sourceFormat_, &imageFrames_);
        if (imageToken_) {
            pinned_ = true;
            image_ = static_cast<const unsigned char*>(image);
            return;
        }
    }
    std::int64_t total = 0;
    int status = 0;
    file_ = wvOpenFileAndSeek_D(segment->path.c_str(), 0, &sourceFormat_, &total, &dataOffset_, 0, nullptr, nullptr,
                                &sampleCode_, &status);
    if (file_ && (sourceFormat_.wFormatTag != WAVE_FORMAT_PCM || sourceFormat_.nChannels < 1 ||
                  sourceFormat_.nChannels > 2 || sourceFormat_.nBlockAlign == 0)) {
        mmioClose_D(file_, 0);
        file_ = 0;
    }
    if (!file_)
        sourceFailed_ = true;
}

void DocumentSourceSlot::FillSilence(unsigned char* destination, int frames) const
{
    std::memset(destination, bits_ == 8 ? 0x80 : 0, static_cast<std::size_t>(frames) * bytesPerSample_);
}

void DocumentSourceSlot::CopyChunk(unsigned char* destination, int frames)
{
    if (dsd_) {
        dsd_->Read(position_, destination, frames);
        return;
    }
    OpenPendingSource();
    const WaveSegment* segment = segment_;
    if (!segment || segment->IsSilence() || (!file_ && !image_)) {
        FillSilence(destination, frames);
        return;
    }
    const int channels = sourceFormat_.nChannels;
    const int sourceBits = sourceFormat_.wBitsPerSample;
    const int frameBytes = sourceFormat_.nBlockAlign;
    const std::int64_t sourceFrame = segment->start + (position_ - segmentStart_);
    const unsigned char* raw = nullptr;
    int got = frames;
    if (image_) {
        got = static_cast<int>(std::clamp<std::int64_t>(imageFrames_ - sourceFrame, 0, frames));
        raw = image_ + sourceFrame * frameBytes;
    } else if (shared_ && shared_->Holds(segment->path, sourceFrame, frames)) {
        // The other channel's slot has just read these frames of this file.
        got = frames;
        raw = shared_->data.data();
    } else {
        std::vector<unsigned char>& into = shared_ ? shared_->data : readBuffer_;
        if (into.size() < static_cast<std::size_t>(frames) * frameBytes)
            into.resize(static_cast<std::size_t>(frames) * frameBytes);
        const std::int64_t bytes = _wvReadAt_D(file_, dataOffset_ + sourceFrame * frameBytes, sampleCode_,
                                               into.data(), static_cast<std::int64_t>(frames) * frameBytes);
        got = static_cast<int>(bytes / frameBytes);
        raw = into.data();
        if (shared_)
            shared_->Remember(segment->path, sourceFrame, got);
    }
    if (got < frames) {
        // The source ended before its segment: the rest reads as silence.
        sourceFailed_ = true;
    }
    if (got > 0) {
        const unsigned char* mono = raw;
        if (channels == 2) {
            OneChannelCopyMemory(segment->channelIndex ? 1 : 0, 2, sourceBits, reinterpret_cast<char*>(channelBuffer_.data()),
                                 reinterpret_cast<const char*>(raw), got);
            mono = channelBuffer_.data();
        }
        if (sourceBits == bits_)
            std::memcpy(destination, mono, static_cast<std::size_t>(got) * bytesPerSample_);
        else
            ChangeBitSizeAndChannels(destination, 1, bits_, 0, mono, 1, sourceBits, 0, got);
    }
    if (got < frames)
        FillSilence(destination + static_cast<std::size_t>(got) * bytesPerSample_, frames - got);
}

bool DocumentSourceSlot::WrapAtRangeEnd()
{
    ++loopsDone_;
    if (loopCount_ != 0 && loopsDone_ >= loopCount_)
        return false;
    Restart(rangeStart_);
    return true;
}

int DocumentSourceSlot::ReadForward(unsigned char* destination, int frames)
{
    int done = 0;
    while (done < frames && !ended_) {
        const std::int64_t end = EffectiveEnd();
        const bool limited = rangeEnd_ != kOpenEnd;
        if (position_ >= end && (limited || !continuePastEnd_)) {
            if (!WrapAtRangeEnd() || EffectiveEnd() <= rangeStart_) {
                ended_ = true;
                break;
            }
            continue;
        }
        std::int64_t chunk = frames - done;
        if (segment_)
            chunk = std::min(chunk, segmentStart_ + segment_->Length() - position_);
        if (position_ < end)
            chunk = std::min(chunk, end - position_);
        const int n = static_cast<int>(chunk);
        CopyChunk(destination + static_cast<std::size_t>(done) * bytesPerSample_, n);
        done += n;
        Advance(n);
    }
    return done;
}

void DocumentSourceSlot::Advance(int frames)
{
    position_ += frames;
    if (segment_ && position_ >= segmentStart_ + segment_->Length()) {
        segmentStart_ += segment_->Length();
        segment_ = segment_->next;
        OpenSegmentSource();
    }
}

bool DocumentSourceSlot::ReadsFileForward() const
{
    return active_ && !ended_ && !reverse_ && !repositionPending_ && !restartPending_ && !dsd_ && segment_ &&
           !segment_->IsSilence() && position_ < EffectiveEnd();
}

int DocumentSourceSlot::PairedFrames(const DocumentSourceSlot& right, int frames)
{
    if (!ReadsFileForward() || !right.ReadsFileForward())
        return 0;
    OpenPendingSource();
    if (!file_ && !image_)
        return 0;
    const WaveSegment& mine = *segment_;
    const WaveSegment& theirs = *right.segment_;
    const std::int64_t at = mine.start + (position_ - segmentStart_);
    const bool plainWave = image_ || (sampleCode_ & 0xFFFF) == WVSAMPLE_WAVE;
    if (mine.channelIndex != 0 || theirs.channelIndex != 1 || sourceFormat_.nChannels != 2 ||
        sourceFormat_.wBitsPerSample != bits_ || !plainWave || mine.path != theirs.path ||
        theirs.start + (right.position_ - right.segmentStart_) != at)
        return 0;
    std::int64_t n = frames;
    n = std::min(n, segmentStart_ + mine.Length() - position_);
    n = std::min(n, right.segmentStart_ + theirs.Length() - right.position_);
    n = std::min(n, EffectiveEnd() - position_);
    n = std::min(n, right.EffectiveEnd() - right.position_);
    if (image_)
        n = std::min(n, imageFrames_ - at);
    return static_cast<int>(std::max<std::int64_t>(n, 0));
}

void DocumentSourceSlot::ReadPaired(DocumentSourceSlot& right, unsigned char* destination, int frames)
{
    const int frameBytes = sourceFormat_.nBlockAlign;
    const std::int64_t at = segment_->start + (position_ - segmentStart_);
    const std::int64_t bytes = static_cast<std::int64_t>(frames) * frameBytes;
    std::int64_t got = bytes;
    if (image_)
        std::memcpy(destination, image_ + at * frameBytes, static_cast<std::size_t>(bytes));
    else
        got = _wvReadAt_D(file_, dataOffset_ + at * frameBytes, sampleCode_, destination, bytes) / frameBytes * frameBytes;
    if (got < bytes) {
        // The source ended before its segment: the rest reads as silence.
        sourceFailed_ = true;
        std::memset(destination + got, bits_ == 8 ? 0x80 : 0, static_cast<std::size_t>(bytes - got));
    }
    Advance(frames);
    right.Advance(frames);
}

int DocumentSourceSlot::Read(void* destination, int frames)
{
    if (repositionPending_) {
        repositionPending_ = false;
        SetRange(repositionStart_, repositionEnd_);
    }
    if (restartPending_)
        Restart(rangeStart_);
    auto* out = static_cast<unsigned char*>(destination);
    if (!reverse_)
        return ReadForward(out, frames);
    // Backwards: step the reverse position back by the block, wrapping inside
    // the range, and read the frames before it forwards; the pipeline turns
    // the block round.
    const std::int64_t start = rangeStart_;
    const std::int64_t end = EffectiveEnd();
    const std::int64_t span = end - start;
    if (span <= 0) {
        ended_ = true;
        return 0;
    }
    // Reverse play wraps from the range start to its end; a limited loop
    // count ends it after that many passes.
    int wanted = frames;
    if (loopCount_ != 0) {
        const std::int64_t left = span * loopCount_ - reverseDelivered_;
        if (left <= 0) {
            ended_ = true;
            return 0;
        }
        wanted = static_cast<int>(std::min<std::int64_t>(frames, left));
    }
    const std::int64_t from = start + ((reversePosition_ - wanted - start) % span + span) % span;
    const std::int64_t resume = from;
    const bool savedEnded = ended_;
    Locate(from);
    ended_ = false;
    const int saveLoops = loopsDone_;
    loopsDone_ = 0;
    const int saveCount = loopCount_;
    loopCount_ = 0;
    const int got = ReadForward(out, wanted);
    loopCount_ = saveCount;
    loopsDone_ = saveLoops;
    ended_ = savedEnded;
    reversePosition_ = resume;
    position_ = resume;
    reverseDelivered_ += got;
    return got;
}

#include "playback/DsdBlockReader.h"

#include "DsdSegmentBytes.h"

#include "document/WaveDocument.h"

#include "VxWaveCore/DSDRenderer.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes of a channel read at a time when playing backwards.
constexpr int kBackwardStretch = 32768;

// n bytes of `from`, last first and each byte's bits turned round: the
// samples in the opposite order.
void CopyReversed(const unsigned char* from, int n, unsigned char* to)
{
    std::reverse_copy(from, from + n, to);
    CDSDRenderer::DSFBitReverse(to, n);
}

} // namespace

DsdBlockReader::DsdBlockReader() = default;
DsdBlockReader::~DsdBlockReader() = default;

bool DsdBlockReader::Open(const WaveDocument& document, std::int64_t start, std::int64_t end, int loopCount)
{
    mono_ = document.GetChannels() != 2;
    for (int c = 0; c < (mono_ ? 1 : 2); ++c) {
        channels_[c] = std::make_unique<DsdSegmentBytes>();
        if (!channels_[c]->Open(document, document.GetList(c)))
            return false;
        cache_[c].assign(kBackwardStretch, 0);
    }
    length_ = document.GetLength();
    start_ = std::clamp<std::int64_t>(start, 0, length_);
    end_ = std::max(ClampEnd(end), start_);
    loopCount_ = loopCount;
    loopsDone_ = 0;
    Restart();
    return true;
}

int DsdBlockReader::BytesPerFrame() const
{
    return channels_[0] ? channels_[0]->BytesPerFrame() : 0;
}

bool DsdBlockReader::Failed() const
{
    for (const auto& channel : channels_)
        if (channel && channel->Failed())
            return true;
    return false;
}

std::int64_t DsdBlockReader::ClampEnd(std::int64_t end) const
{
    return std::clamp<std::int64_t>(end, 0, length_);
}

void DsdBlockReader::SetReverse(bool on)
{
    if (on && !reverse_)
        reverseDelivered_ = 0;
    reverse_ = on;
}

void DsdBlockReader::SetPendingRange(std::int64_t start, std::int64_t end)
{
    const std::int64_t newEnd = ClampEnd(end);
    if (at_ < newEnd * BytesPerFrame() && newEnd > start_) {
        end_ = newEnd;
        pendingEnd_ = -1;
    } else {
        pendingEnd_ = newEnd;
    }
    pendingStart_ = std::clamp<std::int64_t>(start, 0, length_);
    pendingRange_ = true;
}

void DsdBlockReader::RequestReposition(std::int64_t start, std::int64_t end)
{
    repositionStart_ = std::clamp<std::int64_t>(start, 0, length_);
    repositionEnd_ = ClampEnd(end);
    repositionPending_ = true;
}

void DsdBlockReader::Restart()
{
    if (pendingRange_) {
        start_ = pendingStart_;
        if (pendingEnd_ >= 0)
            end_ = pendingEnd_;
        end_ = std::max(end_, start_);
        pendingRange_ = false;
    }
    restartPending_ = false;
    cacheFrom_ = cacheTo_ = 0;
    at_ = start_ * BytesPerFrame();
    for (auto& channel : channels_)
        if (channel)
            channel->Seek(start_);
}

int DsdBlockReader::Read(unsigned char* left, unsigned char* right, int bytes)
{
    if (repositionPending_) {
        repositionPending_ = false;
        pendingRange_ = false;
        start_ = repositionStart_;
        end_ = std::max(repositionEnd_, start_);
        loopsDone_ = 0;
        reverseDelivered_ = 0;
        Restart();
    } else if (restartPending_) {
        Restart();
    }
    const int done = channels_[0] ? (reverse_ ? ReadBackward(left, right, bytes) : ReadForward(left, right, bytes)) : 0;
    std::memset(left + done, kDsdSilenceByte, static_cast<std::size_t>(bytes - done));
    std::memset(right + done, kDsdSilenceByte, static_cast<std::size_t>(bytes - done));
    return done;
}

int DsdBlockReader::ReadForward(unsigned char* left, unsigned char* right, int bytes)
{
    int done = 0;
    while (done < bytes && end_ > start_) {
        const std::int64_t end = end_ * BytesPerFrame();
        if (at_ >= end) {
            ++loopsDone_;
            if (loopCount_ != 0 && loopsDone_ >= loopCount_)
                break;
            Restart();
            continue;
        }
        const int n = static_cast<int>(std::min<std::int64_t>(bytes - done, end - at_));
        channels_[0]->Read(left + done, n);
        if (mono_)
            std::memcpy(right + done, left + done, static_cast<std::size_t>(n));
        else
            channels_[1]->Read(right + done, n);
        done += n;
        at_ += n;
    }
    return done;
}

void DsdBlockReader::FillCache(std::int64_t from, std::int64_t to)
{
    const int n = static_cast<int>(to - from);
    for (int c = 0; c < (mono_ ? 1 : 2); ++c) {
        channels_[c]->SeekBytes(from);
        channels_[c]->Read(cache_[c].data(), n);
    }
    cacheFrom_ = from;
    cacheTo_ = to;
}

int DsdBlockReader::ReadBackward(unsigned char* left, unsigned char* right, int bytes)
{
    const std::int64_t start = start_ * BytesPerFrame();
    const std::int64_t end = end_ * BytesPerFrame();
    const std::int64_t span = end - start;
    if (span <= 0)
        return 0;
    // A limited loop count plays that many passes backwards too.
    int wanted = bytes;
    if (loopCount_ != 0) {
        const std::int64_t remaining = span * loopCount_ - reverseDelivered_;
        if (remaining <= 0)
            return 0;
        wanted = static_cast<int>(std::min<std::int64_t>(bytes, remaining));
    }
    int done = 0;
    while (done < wanted) {
        if (at_ <= start || at_ > end)
            at_ = end;
        if (at_ <= cacheFrom_ || at_ > cacheTo_)
            FillCache(std::max(start, at_ - kBackwardStretch), at_);
        const int n = static_cast<int>(std::min<std::int64_t>(wanted - done, at_ - cacheFrom_));
        const auto offset = static_cast<std::size_t>(at_ - n - cacheFrom_);
        CopyReversed(cache_[0].data() + offset, n, left + done);
        CopyReversed(cache_[mono_ ? 0 : 1].data() + offset, n, right + done);
        done += n;
        at_ -= n;
    }
    reverseDelivered_ += done;
    return done;
}

#include "playback/FFTDataMonitor.h"

#include <algorithm>

namespace {

constexpr int kMinimumDepth = 5;

} // namespace

int CFFTDataMonitor::Reset(const WAVEFORMATEX& format)
{
    std::lock_guard<std::mutex> hold(lock_);
    format_ = format;
    // Nothing is kept until the depth has made room for the run.
    largestBlock_ = 0;
    head_ = queued_ = 0;
    firstPosition_ = nextPosition_ = 0;
    depth_ = 0;
    return 1;
}

void CFFTDataMonitor::SetQueueDepth(int blockFrames, int largestBlock)
{
    std::lock_guard<std::mutex> hold(lock_);
    const int frames = std::max(blockFrames, 1);
    depth_ = std::max(static_cast<int>(format_.nSamplesPerSec / static_cast<unsigned>(frames)) + 1, kMinimumDepth);
    largestBlock_ = std::max(largestBlock, frames);
    // depth blocks of the usual size behind the largest one.
    const std::size_t ring = static_cast<std::size_t>(depth_) * static_cast<std::size_t>(frames) +
                             static_cast<std::size_t>(largestBlock_);
    left_.assign(ring, 0.0f);
    right_.assign(ring, 0.0f);
    ends_.assign(static_cast<std::size_t>(depth_) + 1, 0);
    head_ = queued_ = 0;
    firstPosition_ = nextPosition_;
}

void CFFTDataMonitor::GetFormat(WAVEFORMATEX* format)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (format)
        *format = format_;
}

void CFFTDataMonitor::DropOldest()
{
    firstPosition_ = ends_[head_];
    head_ = (head_ + 1) % ends_.size();
    --queued_;
}

int CFFTDataMonitor::AddBlock(FFTChannelPair samples, int count)
{
    std::lock_guard<std::mutex> hold(lock_);
    const int n = std::max(count, 0);
    if (ends_.empty() || n > largestBlock_) {
        nextPosition_ += n;
        firstPosition_ = nextPosition_;
        head_ = queued_ = 0;
        return 0;
    }
    // One block at the most leaves for the count; more when the samples need the room.
    if (queued_ == ends_.size())
        DropOldest();
    const std::int64_t ring = static_cast<std::int64_t>(left_.size());
    while (queued_ > 0 && nextPosition_ + n - firstPosition_ > ring)
        DropOldest();
    for (int i = 0; i < n;) {
        const std::size_t at = static_cast<std::size_t>((nextPosition_ + i) % ring);
        const int run = std::min(n - i, static_cast<int>(ring - static_cast<std::int64_t>(at)));
        std::copy_n(samples.left + i, run, left_.begin() + static_cast<std::ptrdiff_t>(at));
        std::copy_n(samples.right + i, run, right_.begin() + static_cast<std::ptrdiff_t>(at));
        i += run;
    }
    if (queued_ == 0)
        firstPosition_ = nextPosition_;
    nextPosition_ += n;
    ends_[(head_ + queued_) % ends_.size()] = nextPosition_;
    ++queued_;
    return 1;
}

void CFFTDataMonitor::CopyOut(std::int64_t position, int count, FFTChannelOut out) const
{
    const std::int64_t ring = static_cast<std::int64_t>(left_.size());
    for (int i = 0; i < count;) {
        const std::size_t at = static_cast<std::size_t>((position + i) % ring);
        const int run = std::min(count - i, static_cast<int>(ring - static_cast<std::int64_t>(at)));
        std::copy_n(left_.begin() + static_cast<std::ptrdiff_t>(at), run, out.left + i);
        std::copy_n(right_.begin() + static_cast<std::ptrdiff_t>(at), run, out.right + i);
        i += run;
    }
}

void CFFTDataMonitor::ReadSamples(std::int64_t position, int count, FFTChannelOut out)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (count <= 0 || queued_ == 0)
        return;
    if (firstPosition_ <= position && position + count < nextPosition_) {
        CopyOut(position, count, out);
        return;
    }
    // Not queued: the newest run instead, once the queue holds enough.
    if (queued_ <= static_cast<std::size_t>(kMinimumDepth) || nextPosition_ - firstPosition_ < count)
        return;
    CopyOut(nextPosition_ - count, count, out);
}

std::int64_t CFFTDataMonitor::FirstPosition()
{
    std::lock_guard<std::mutex> hold(lock_);
    return firstPosition_;
}

std::int64_t CFFTDataMonitor::NextPosition()
{
    std::lock_guard<std::mutex> hold(lock_);
    return nextPosition_;
}

int CFFTDataMonitor::QueuedBlocks()
{
    std::lock_guard<std::mutex> hold(lock_);
    return static_cast<int>(queued_);
}

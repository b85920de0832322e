#include "mixer/FFTDataMonitor.h"

#include <algorithm>

namespace {

constexpr int kMinimumDepth = 5;

} // namespace

int CFFTDataMonitor::Reset(const WAVEFORMATEX& format)
{
    std::lock_guard<std::mutex> hold(lock_);
    format_ = format;
    std::deque<Block>().swap(blocks_);
    firstPosition_ = nextPosition_ = 0;
    depth_ = 0;
    return 1;
}

void CFFTDataMonitor::SetQueueDepth(int blockFrames)
{
    std::lock_guard<std::mutex> hold(lock_);
    const unsigned frames = static_cast<unsigned>(std::max(blockFrames, 1));
    depth_ = std::max(static_cast<int>(format_.nSamplesPerSec / frames) + 1, kMinimumDepth);
}

void CFFTDataMonitor::GetFormat(WAVEFORMATEX* format)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (format)
        *format = format_;
}

int CFFTDataMonitor::AddBlock(FFTChannelPair samples, int count)
{
    std::lock_guard<std::mutex> hold(lock_);
    // One block at the most leaves per call.
    if (static_cast<int>(blocks_.size()) > depth_) {
        firstPosition_ += blocks_.front().end - blocks_.front().start;
        blocks_.pop_front();
    }
    const int n = std::max(count, 0);
    Block block;
    block.left.assign(samples.left, samples.left + n);
    block.right.assign(samples.right, samples.right + n);
    block.start = nextPosition_;
    block.end = nextPosition_ + n;
    blocks_.push_back(std::move(block));
    nextPosition_ += n;
    return 1;
}

void CFFTDataMonitor::CopyFrom(std::size_t block, int offset, int count, FFTChannelOut out) const
{
    int copied = 0;
    for (; block < blocks_.size() && copied < count; ++block, offset = 0) {
        const Block& b = blocks_[block];
        const int n = std::min(static_cast<int>(b.left.size()) - offset, count - copied);
        if (n <= 0)
            continue;
        std::copy_n(b.left.begin() + offset, n, out.left + copied);
        std::copy_n(b.right.begin() + offset, n, out.right + copied);
        copied += n;
    }
}

void CFFTDataMonitor::ReadSamples(std::int64_t position, int count, FFTChannelOut out)
{
    std::lock_guard<std::mutex> hold(lock_);
    if (count <= 0 || blocks_.empty())
        return;
    if (firstPosition_ <= position && position + count < nextPosition_) {
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            if (blocks_[i].start <= position && position <= blocks_[i].end) {
                CopyFrom(i, static_cast<int>(position - blocks_[i].start), count, out);
                return;
            }
        }
        return;
    }
    // Not queued: the newest run instead, once the queue holds enough.
    if (blocks_.size() <= static_cast<std::size_t>(kMinimumDepth))
        return;
    std::int64_t sum = 0;
    for (std::size_t i = blocks_.size(); i-- > 0;) {
        sum += blocks_[i].end - blocks_[i].start;
        if (sum >= count) {
            CopyFrom(i, static_cast<int>(sum - count), count, out);
            return;
        }
    }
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
    return static_cast<int>(blocks_.size());
}

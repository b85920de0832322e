#include "AsioAheadQueue.h"

#include <ctime>
#include <new>

AsioAheadQueue::AsioAheadQueue()
{
    ::sem_init(&room_, 0, 0);
}

AsioAheadQueue::~AsioAheadQueue()
{
    ::sem_destroy(&room_);
}

void AsioAheadQueue::Wake()
{
    ::sem_post(&room_);
}

bool AsioAheadQueue::Allocate(int slots, std::size_t capacity)
{
    try {
        blocks_.assign(static_cast<std::size_t>(slots), AsioAheadBlock{});
        for (AsioAheadBlock& block : blocks_)
            block.data.assign(capacity, 0);
    } catch (const std::bad_alloc&) {
        blocks_.clear();
        return false;
    }
    published_ = 0;
    taken_ = 0;
    return !blocks_.empty();
}

AsioAheadBlock* AsioAheadQueue::Vacant()
{
    const std::uint64_t published = published_.load(std::memory_order_relaxed);
    if (blocks_.empty() || published - taken_.load(std::memory_order_acquire) >= blocks_.size())
        return nullptr;
    return &blocks_[published % blocks_.size()];
}

void AsioAheadQueue::Publish()
{
    published_.fetch_add(1, std::memory_order_release);
}

void AsioAheadQueue::WaitForRoom(int milliseconds)
{
    timespec until{};
    ::clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000;
    until.tv_sec += milliseconds / 1000 + until.tv_nsec / 1000000000;
    until.tv_nsec %= 1000000000;
    if (::sem_clockwait(&room_, CLOCK_MONOTONIC, &until) == 0) {
        // One look serves every wake-up since the last.
        while (::sem_trywait(&room_) == 0) {
        }
    }
}

const AsioAheadBlock* AsioAheadQueue::Oldest() const
{
    const std::uint64_t taken = taken_.load(std::memory_order_relaxed);
    if (blocks_.empty() || published_.load(std::memory_order_acquire) == taken)
        return nullptr;
    return &blocks_[taken % blocks_.size()];
}

void AsioAheadQueue::Take()
{
    taken_.fetch_add(1, std::memory_order_release);
    ::sem_post(&room_);
}

int AsioAheadQueue::Queued() const
{
    return static_cast<int>(published_.load(std::memory_order_acquire) - taken_.load(std::memory_order_acquire));
}

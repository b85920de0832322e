#include "MessagePump.h"

namespace mme {

MessagePump::MessagePump(const CallbackTarget& target, DWORD_PTR device)
    : target_(target), device_(device), thread_([this] { Run(); })
{
}

MessagePump::~MessagePump()
{
    Shutdown();
}

void MessagePump::Shutdown()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_all();
    // Never from its own thread: closing from a callback is refused.
    if (thread_.joinable())
        thread_.join();
}

std::uint64_t MessagePump::Post(UINT message, DWORD_PTR param1)
{
    std::uint64_t sequence;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({message, param1});
        sequence = ++postedCount_;
    }
    posted_.notify_one();
    return sequence;
}

void MessagePump::WaitDelivered(std::uint64_t sequence)
{
    if (OnPumpThread())
        return;
    std::unique_lock lock(mutex_);
    delivered_.wait(lock, [&] { return deliveredCount_ >= sequence; });
}

bool MessagePump::OnPumpThread() const
{
    return std::this_thread::get_id() == thread_.get_id();
}

void MessagePump::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        posted_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // What was posted before the stop still goes out.
        if (queue_.empty())
            return;
        const Message next = queue_.front();
        queue_.pop_front();
        lock.unlock();
        Deliver(target_, device_, next.message, next.param1, 0);
        lock.lock();
        ++deliveredCount_;
        delivered_.notify_all();
    }
}

} // namespace mme

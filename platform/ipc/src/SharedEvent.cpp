#include "ipc/SharedEvent.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ipc {

namespace {

// Not the private form: the word is shared between processes.
long Futex(std::atomic<uint32_t>* word, int op, uint32_t value, const timespec* timeout)
{
    return syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), op, value, timeout, nullptr, 0);
}

} // namespace

void SharedEvent::Set()
{
    word_->store(1, std::memory_order_release);
    Futex(word_, FUTEX_WAKE, INT_MAX, nullptr);
}

void SharedEvent::Reset()
{
    word_->store(0, std::memory_order_release);
}

bool SharedEvent::IsSet() const
{
    return word_->load(std::memory_order_acquire) != 0;
}

bool SharedEvent::Wait(int timeoutMs) const
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    while (!IsSet()) {
        timespec slice{};
        const timespec* limit = nullptr;
        if (timeoutMs >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            slice.tv_sec = static_cast<time_t>(left / 1000000000);
            slice.tv_nsec = static_cast<long>(left % 1000000000);
            limit = &slice;
        }
        // Sleeps only while the word still reads 0; woken by Set.
        Futex(word_, FUTEX_WAIT, 0, limit);
    }
    return true;
}

} // namespace ipc

// A manual-reset event on a 32-bit word that lives in shared memory: the same
// layout for 32- and 64-bit processes (a futex), unlike the system's
// semaphores.
#pragma once

#include <atomic>
#include <cstdint>

namespace ipc {

class SharedEvent {
public:
    // word must be 4-byte aligned and shared between the processes.
    explicit SharedEvent(uint32_t* word) : word_(reinterpret_cast<std::atomic<uint32_t>*>(word)) {}

    void Set();
    void Reset();
    bool IsSet() const;
    // true when set within timeoutMs (negative: no limit).
    bool Wait(int timeoutMs) const;

private:
    std::atomic<uint32_t>* word_;
};

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));

} // namespace ipc

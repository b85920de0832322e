// The callback thread of one open device: messages go out in the order they
// were posted, one at a time, outside every lock of the device.
#pragma once

#include "CallbackTarget.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

namespace mme {

class MessagePump {
public:
    MessagePump(const CallbackTarget& target, DWORD_PTR device);
    ~MessagePump();
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    // The sequence number of the message, for WaitDelivered.
    std::uint64_t Post(UINT message, DWORD_PTR param1 = 0);
    // Returns once the message of that number has been delivered; at once
    // when called on the pump's own thread (a callback would wait for itself).
    void WaitDelivered(std::uint64_t sequence);
    bool OnPumpThread() const;
    // Delivers what is posted, then ends the thread. Waits for delivered
    // messages still answer afterwards.
    void Shutdown();

private:
    struct Message {
        UINT message;
        DWORD_PTR param1;
    };
    void Run();

    const CallbackTarget target_;
    const DWORD_PTR device_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::condition_variable delivered_;
    std::deque<Message> queue_;
    std::uint64_t postedCount_ = 0;
    std::uint64_t deliveredCount_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace mme

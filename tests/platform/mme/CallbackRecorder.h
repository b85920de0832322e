// Collects the messages of a device, from whichever thread delivers them.
#pragma once

#include "win32/mmeapi.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct DeviceMessage {
    UINT message;
    DWORD_PTR param1;
    std::thread::id thread;
};

class CallbackRecorder {
public:
    void Add(UINT message, DWORD_PTR param1)
    {
        std::lock_guard lock(mutex_);
        messages_.push_back({message, param1, std::this_thread::get_id()});
        changed_.notify_all();
    }

    // Waits (a few seconds at most) until `count` messages of that kind came.
    bool WaitFor(UINT message, std::size_t count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return CountLocked(message) >= count; });
    }

    void Clear()
    {
        std::lock_guard lock(mutex_);
        messages_.clear();
    }

    std::size_t Count(UINT message)
    {
        std::lock_guard lock(mutex_);
        return CountLocked(message);
    }

    std::vector<DeviceMessage> Messages()
    {
        std::lock_guard lock(mutex_);
        return messages_;
    }

    // The param1 of every message of that kind, in order.
    std::vector<DWORD_PTR> Params(UINT message)
    {
        std::lock_guard lock(mutex_);
        std::vector<DWORD_PTR> params;
        for (const DeviceMessage& m : messages_)
            if (m.message == message)
                params.push_back(m.param1);
        return params;
    }

    static void CALLBACK OutputProc(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR)
    {
        reinterpret_cast<CallbackRecorder*>(instance)->Add(message, param1);
    }

    static void CALLBACK InputProc(HWAVEIN, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR)
    {
        reinterpret_cast<CallbackRecorder*>(instance)->Add(message, param1);
    }

    DWORD_PTR Instance() { return reinterpret_cast<DWORD_PTR>(this); }

private:
    std::size_t CountLocked(UINT message) const
    {
        std::size_t n = 0;
        for (const DeviceMessage& m : messages_)
            n += m.message == message ? 1 : 0;
        return n;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<DeviceMessage> messages_;
};

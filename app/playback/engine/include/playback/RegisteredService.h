// The one process-wide instance of a service that a neighbouring subsystem
// registers and the engine's threads read (null while none is registered).
#pragma once

#include <atomic>

template <typename Service>
class RegisteredService {
public:
    static void Set(Service* service) { Slot() = service; }
    static Service* Get() { return Slot(); }

private:
    static std::atomic<Service*>& Slot()
    {
        static std::atomic<Service*> slot{nullptr};
        return slot;
    }
};

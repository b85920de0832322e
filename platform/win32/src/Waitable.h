// Objects a wait can be satisfied by (events, threads).
#pragma once

#include "HandleTable.h"

#include <mutex>

namespace winbase {

// The state of every waitable object is guarded by one process-wide mutex, so
// a wait for several objects can test them and take them in one step.
std::mutex& WaitMutex();

// Called with WaitMutex held after an object became signalled: satisfies the
// blocked waits that now can be, oldest first, each taking what it waited for
// at once. So two SetEvent calls on an auto-reset event release two waiters.
void WakeWaiters();

class Waitable : public KernelObject {
public:
    // Both are called with WaitMutex held.
    virtual bool signalled() const = 0;
    // What a satisfied wait does to the object: an auto-reset event resets.
    virtual void acquire() {}
};

} // namespace winbase

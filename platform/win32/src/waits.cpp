// Waiting for events and threads.
#include "Waitable.h"
#include "win32/errors.h"
#include "win32/sync.h"

#include <chrono>
#include <condition_variable>
#include <list>
#include <vector>

namespace {

using Objects = std::vector<std::shared_ptr<winbase::Waitable>>;

struct Waiter {
    Waiter(const Objects& objects, bool waitAll) : objects(objects), waitAll(waitAll) {}
    const Objects& objects;
    const bool waitAll;
    int satisfiedBy = -1; // set under WaitMutex by whoever satisfies the wait
    std::condition_variable wake;
};

// Blocked waits in the order they began; guarded by WaitMutex.
std::list<Waiter*>& Waiters()
{
    static auto* waiters = new std::list<Waiter*>; // never destroyed: threads may outlive static destructors
    return *waiters;
}

// The index of the object that satisfies the wait (0 for wait-all) after
// taking it, or -1 with nothing taken.
int TrySatisfy(const Objects& objects, bool waitAll)
{
    if (waitAll) {
        for (const auto& object : objects)
            if (!object->signalled())
                return -1;
        for (const auto& object : objects)
            object->acquire();
        return 0;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->signalled()) {
            objects[i]->acquire();
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Collect(DWORD count, const HANDLE* handles, bool waitAll, Objects& objects)
{
    if (handles == nullptr || count == 0 || count > MAXIMUM_WAIT_OBJECTS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    for (DWORD i = 0; i < count; ++i) {
        auto object = winbase::FindObject<winbase::Waitable>(handles[i]);
        if (!object)
            return false;
        // Windows refuses the same object twice in a wait for all.
        for (const auto& earlier : objects) {
            if (waitAll && earlier == object) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return false;
            }
        }
        objects.push_back(std::move(object));
    }
    return true;
}

} // namespace

namespace winbase {

std::mutex& WaitMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

void WakeWaiters()
{
    for (Waiter* waiter : Waiters()) {
        if (waiter->satisfiedBy >= 0)
            continue;
        waiter->satisfiedBy = TrySatisfy(waiter->objects, waiter->waitAll);
        if (waiter->satisfiedBy >= 0)
            waiter->wake.notify_one();
    }
}

} // namespace winbase

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* objects, BOOL waitAll, DWORD milliseconds)
{
    Objects waitables;
    if (!Collect(count, objects, waitAll != FALSE, waitables))
        return WAIT_FAILED;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    std::unique_lock lock(winbase::WaitMutex());
    Waiter waiter(waitables, waitAll != FALSE);
    waiter.satisfiedBy = TrySatisfy(waitables, waiter.waitAll);
    if (waiter.satisfiedBy < 0 && milliseconds != 0) {
        auto& waiters = Waiters();
        const auto entry = waiters.insert(waiters.end(), &waiter);
        const auto satisfied = [&] { return waiter.satisfiedBy >= 0; };
        if (milliseconds == INFINITE)
            waiter.wake.wait(lock, satisfied);
        else
            waiter.wake.wait_until(lock, deadline, satisfied);
        waiters.erase(entry);
    }
    return waiter.satisfiedBy >= 0 ? WAIT_OBJECT_0 + static_cast<DWORD>(waiter.satisfiedBy) : WAIT_TIMEOUT;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &object, FALSE, milliseconds);
}

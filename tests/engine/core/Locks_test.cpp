// The critical-section wrapper and its scoped holder.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "VxWaveCore/Locks.h"

namespace {

TEST(Locks, OwnerMayLockAgainAndMustUnlockAsOften)
{
    CQVTCritSec lock;
    std::atomic<bool> taken{false};
    lock.Lock();
    {
        CQVTAutoLock again(&lock);  // must not deadlock
    }
    std::thread other([&] {
        lock.Lock();
        taken = true;
        lock.Unlock();
    });
    // Still held once after the inner scope released its hold.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(taken);
    lock.Unlock();
    other.join();
    EXPECT_TRUE(taken);
}

TEST(Locks, AutoLockExcludesOtherThreads)
{
    CQVTCritSec lock;
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            CQVTAutoLock hold(&lock);
            const long seen = counter;
            std::this_thread::yield();
            counter = seen + 1;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);
}

TEST(Locks, NullAutoLockDoesNothing)
{
    // A crash here is the failure.
    CQVTAutoLock hold(nullptr);
}

}  // namespace

#include "win32/windows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

struct Counter {
    HANDLE event;
    std::atomic<int> arrived{0};
    std::atomic<int> released{0};
};

DWORD WaitOnce(LPVOID parameter)
{
    auto* counter = static_cast<Counter*>(parameter);
    ++counter->arrived;
    if (WaitForSingleObject(counter->event, 2000) == WAIT_OBJECT_0)
        ++counter->released;
    return 0;
}

template <class Condition>
bool Eventually(Condition condition)
{
    for (int i = 0; i < 2000 && !condition(); ++i)
        Sleep(1);
    return condition();
}

TEST(Events, AutoResetReleasesOneWaiterPerSet)
{
    Counter counter;
    counter.event = CreateEventA(nullptr, FALSE, FALSE, "named events are per process for now");
    ASSERT_NE(counter.event, nullptr);
    HANDLE threads[3];
    for (HANDLE& thread : threads)
        thread = CreateThread(nullptr, 0, WaitOnce, &counter, 0, nullptr);
    ASSERT_TRUE(Eventually([&] { return counter.arrived == 3; }));
    Sleep(20); // from arriving to blocking is a few instructions
    ASSERT_TRUE(SetEvent(counter.event));
    ASSERT_TRUE(Eventually([&] { return counter.released >= 1; }));
    Sleep(20);
    EXPECT_EQ(counter.released.load(), 1);
    // Back to back, with two waiters blocked: each set releases one of them at once.
    ASSERT_TRUE(SetEvent(counter.event));
    ASSERT_TRUE(SetEvent(counter.event));
    EXPECT_EQ(WaitForMultipleObjects(3, threads, TRUE, 2000), WAIT_OBJECT_0);
    EXPECT_EQ(counter.released.load(), 3);
    // The last waiter took the last signal: nothing is left set.
    EXPECT_EQ(WaitForSingleObject(counter.event, 0), WAIT_TIMEOUT);
    for (HANDLE thread : threads)
        CloseHandle(thread);
    CloseHandle(counter.event);
}

TEST(Events, ManualResetStaysSetUntilReset)
{
    HANDLE event = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
    ASSERT_TRUE(ResetEvent(event));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
    CloseHandle(event);

    HANDLE autoEvent = CreateEventA(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
    CloseHandle(autoEvent);
}

TEST(Waits, TimeOutAfterRoughlyTheTimeGiven)
{
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(WaitForSingleObject(event, 30), WAIT_TIMEOUT);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(30));
    EXPECT_LT(waited, std::chrono::milliseconds(1000));
    CloseHandle(event);
}

TEST(Waits, AnyGivesTheFirstSignalledIndexAndAllTakesNothingUntilAllAreSet)
{
    HANDLE events[3] = {CreateEventA(nullptr, FALSE, FALSE, nullptr), CreateEventA(nullptr, FALSE, FALSE, nullptr),
                        CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    SetEvent(events[2]);
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2); // 1 was auto-reset

    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 10), WAIT_TIMEOUT);
    // The failed wait-all took nothing: event 1 is still set.
    EXPECT_EQ(WaitForSingleObject(events[1], 0), WAIT_OBJECT_0);
    SetEvent(events[0]);
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(events[2], 0), WAIT_OBJECT_0);

    const HANDLE twice[2] = {events[2], events[2]};
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WaitForMultipleObjects(0, events, FALSE, 0), WAIT_FAILED);
    for (HANDLE event : events)
        CloseHandle(event);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

struct Relay {
    HANDLE objects[2];
    std::atomic<DWORD> result{0};
};

DWORD WaitForEither(LPVOID parameter)
{
    auto* relay = static_cast<Relay*>(parameter);
    relay->result = WaitForMultipleObjects(2, relay->objects, FALSE, INFINITE);
    return 0;
}

TEST(Waits, ClosingAHandleWhileAnotherThreadWaitsIsSafe)
{
    Relay relay;
    relay.objects[0] = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    relay.objects[1] = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, WaitForEither, &relay, 0, nullptr);
    Sleep(20);
    // The waiter keeps the event alive; the close only drops the handle, and
    // does not wake the waiter.
    ASSERT_TRUE(CloseHandle(relay.objects[0]));
    EXPECT_FALSE(SetEvent(relay.objects[0]));
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    ASSERT_TRUE(SetEvent(relay.objects[1]));
    ASSERT_EQ(WaitForSingleObject(thread, 2000), WAIT_OBJECT_0);
    EXPECT_EQ(relay.result.load(), WAIT_OBJECT_0 + 1);
    CloseHandle(thread);
    CloseHandle(relay.objects[1]);
}

DWORD EnterAndCount(LPVOID parameter)
{
    auto* section = static_cast<CRITICAL_SECTION*>(parameter);
    return TryEnterCriticalSection(section) ? 1 : 0;
}

TEST(CriticalSections, AreRecursiveAndExcludeOtherThreads)
{
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    LeaveCriticalSection(&section);
    // Still held once: another thread cannot enter.
    DWORD code = 9;
    HANDLE other = CreateThread(nullptr, 0, EnterAndCount, &section, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(other, 2000), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeThread(other, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(other);
    LeaveCriticalSection(&section);

    other = CreateThread(nullptr, 0, EnterAndCount, &section, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(other, 2000), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeThread(other, &code));
    EXPECT_EQ(code, 1u); // it entered and ended without leaving; the section is dropped below
    CloseHandle(other);
    DeleteCriticalSection(&section);
    EXPECT_EQ(section.impl, nullptr);
}

TEST(Interlocked, ReturnTheValuesWindowsReturns)
{
    LONG volatile value = 5;
    EXPECT_EQ(InterlockedIncrement(&value), 6);
    EXPECT_EQ(InterlockedDecrement(&value), 5);
    EXPECT_EQ(InterlockedExchange(&value, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&value, 3), 9);
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 7), 12); // no match: unchanged
    EXPECT_EQ(InterlockedCompareExchange(&value, 1, 12), 12);
    EXPECT_EQ(value, 1);
    LONGLONG volatile wide = 1ll << 40;
    EXPECT_EQ(InterlockedIncrement64(&wide), (1ll << 40) + 1);
    EXPECT_EQ(InterlockedCompareExchange64(&wide, 0, (1ll << 40) + 1), (1ll << 40) + 1);
    EXPECT_EQ(InterlockedExchangeAdd64(&wide, -1), 0);
    EXPECT_EQ(wide, -1);
}

} // namespace

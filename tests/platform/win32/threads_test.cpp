#include "win32/windows.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct Probe {
    std::atomic<bool> ran{false};
    std::atomic<DWORD> id{0};
    HANDLE release = nullptr;
};

DWORD Record(LPVOID parameter)
{
    auto* probe = static_cast<Probe*>(parameter);
    probe->id = GetCurrentThreadId();
    probe->ran = true;
    if (probe->release)
        WaitForSingleObject(probe->release, INFINITE);
    return 42;
}

TEST(Threads, SuspendedThreadRunsOnlyAfterResume)
{
    Probe probe;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, Record, &probe, CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
    EXPECT_FALSE(probe.ran.load());
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);

    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, 2000), WAIT_OBJECT_0);
    EXPECT_TRUE(probe.ran.load());
    EXPECT_EQ(probe.id.load(), id);
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(ResumeThread(thread), 0u); // not suspended any more
    // An ended thread stays signalled.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_EQ(ResumeThread(thread), static_cast<DWORD>(-1));
}

TEST(Threads, ClosingARunningThreadDetachesIt)
{
    Probe probe;
    probe.release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, Record, &probe, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(CloseHandle(thread));
    SetEvent(probe.release);
    for (int i = 0; i < 200 && !probe.ran; ++i)
        Sleep(1);
    EXPECT_TRUE(probe.ran.load());
    CloseHandle(probe.release);
}

TEST(Threads, PriorityIsStoredAndReported)
{
    Probe probe;
    HANDLE thread = CreateThread(nullptr, 0, Record, &probe, CREATE_SUSPENDED, nullptr);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_NORMAL);
    // Raising needs privileges on Linux; the call still succeeds.
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_TIME_CRITICAL));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_TIME_CRITICAL);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL));
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_BELOW_NORMAL);
    EXPECT_FALSE(SetThreadPriority(thread, 7));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    ResumeThread(thread);
    WaitForSingleObject(thread, 2000);
    CloseHandle(thread);
    EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_ERROR_RETURN);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}

} // namespace

// Threads on detached POSIX threads. The thread object outlives its handle
// while the thread runs, and keeps the exit code after it ends.
#include "Waitable.h"
#include "win32/errors.h"
#include "win32/sync.h"
#include "win32/threads.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

class ThreadObject : public winbase::Waitable {
public:
    ThreadObject(LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD suspendCount)
        : start(start), parameter(parameter), suspendCount(suspendCount)
    {
    }
    bool signalled() const override { return ended; }

    const LPTHREAD_START_ROUTINE start;
    const LPVOID parameter;
    // The rest is guarded by WaitMutex.
    DWORD suspendCount;
    pid_t tid = 0;
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    int priority = THREAD_PRIORITY_NORMAL;
    // Start-up hand-shakes: the id is known, the thread may run.
    std::condition_variable startup;
};

// Unprivileged processes may only lower their priority; a refused change is
// not an error, the value is still stored and reported.
void ApplyPriority(pid_t tid, int priority)
{
    int nice = 0;
    switch (priority) {
    case THREAD_PRIORITY_IDLE: nice = 19; break;
    case THREAD_PRIORITY_LOWEST: nice = 10; break;
    case THREAD_PRIORITY_BELOW_NORMAL: nice = 5; break;
    case THREAD_PRIORITY_ABOVE_NORMAL: nice = -5; break;
    case THREAD_PRIORITY_HIGHEST: nice = -10; break;
    case THREAD_PRIORITY_TIME_CRITICAL: nice = -20; break;
    default: break;
    }
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
}

bool ValidPriority(int priority)
{
    return priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL ||
           (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST);
}

void* RunThread(void* argument)
{
    auto* held = static_cast<std::shared_ptr<ThreadObject>*>(argument);
    std::shared_ptr<ThreadObject> self = std::move(*held);
    delete held;
    {
        std::unique_lock lock(winbase::WaitMutex());
        self->tid = ::gettid();
        ApplyPriority(self->tid, self->priority);
        self->startup.notify_all();
        self->startup.wait(lock, [&] { return self->suspendCount == 0; });
    }
    const DWORD code = self->start(self->parameter);
    std::lock_guard lock(winbase::WaitMutex());
    self->ended = true;
    self->exitCode = code;
    winbase::WakeWaiters();
    return nullptr;
}

bool StartThread(std::shared_ptr<ThreadObject> object, SIZE_T stackSize)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // Windows reserves at least its default stack whatever the caller asks;
    // only a larger request changes the size here.
    size_t current = 0;
    pthread_attr_getstacksize(&attributes, &current);
    if (stackSize > current) {
        const auto page = static_cast<SIZE_T>(::sysconf(_SC_PAGESIZE));
        pthread_attr_setstacksize(&attributes, (stackSize + page - 1) / page * page);
    }
    auto* held = new std::shared_ptr<ThreadObject>(std::move(object));
    pthread_t thread;
    const int result = pthread_create(&thread, &attributes, RunThread, held);
    pthread_attr_destroy(&attributes);
    if (result != 0) {
        delete held;
        SetLastError(result == EAGAIN ? ERROR_NOT_ENOUGH_MEMORY : Win32ErrorFromErrno(result));
        return false;
    }
    return true;
}

} // namespace

HANDLE CreateThread(SECURITY_ATTRIBUTES* security, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD creationFlags, LPDWORD threadId)
{
    (void)security;
    if (start == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>(start, parameter, (creationFlags & CREATE_SUSPENDED) ? 1u : 0u);
    HANDLE handle = winbase::AddHandle(object);
    if (handle == nullptr)
        return nullptr;
    if (!StartThread(object, stackSize)) {
        winbase::RemoveHandle(handle);
        return nullptr;
    }
    // The id is the system's thread id, known once the thread has begun.
    std::unique_lock lock(winbase::WaitMutex());
    object->startup.wait(lock, [&] { return object->tid != 0; });
    if (threadId)
        *threadId = static_cast<DWORD>(object->tid);
    return handle;
}

DWORD ResumeThread(HANDLE thread)
{
    auto object = winbase::FindObject<ThreadObject>(thread);
    if (!object)
        return static_cast<DWORD>(-1);
    std::lock_guard lock(winbase::WaitMutex());
    const DWORD previous = object->suspendCount;
    if (previous > 0 && --object->suspendCount == 0)
        object->startup.notify_all();
    return previous;
}

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode)
{
    auto object = winbase::FindObject<ThreadObject>(thread);
    if (!object)
        return FALSE;
    if (exitCode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(winbase::WaitMutex());
    *exitCode = object->exitCode;
    return TRUE;
}

BOOL SetThreadPriority(HANDLE thread, int priority)
{
    auto object = winbase::FindObject<ThreadObject>(thread);
    if (!object)
        return FALSE;
    if (!ValidPriority(priority)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(winbase::WaitMutex());
    object->priority = priority;
    if (object->tid != 0 && !object->ended)
        ApplyPriority(object->tid, priority);
    return TRUE;
}

int GetThreadPriority(HANDLE thread)
{
    auto object = winbase::FindObject<ThreadObject>(thread);
    if (!object)
        return THREAD_PRIORITY_ERROR_RETURN;
    std::lock_guard lock(winbase::WaitMutex());
    return object->priority;
}

DWORD GetCurrentThreadId()
{
    return static_cast<DWORD>(::gettid());
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(::getpid());
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    do
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds == INFINITE ? 0x7FFFFFFF : milliseconds));
    while (milliseconds == INFINITE);
}

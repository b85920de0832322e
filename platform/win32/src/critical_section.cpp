// Critical sections on recursive POSIX mutexes.
#include "win32/sync.h"

#include <pthread.h>

namespace {

pthread_mutex_t* MutexOf(CRITICAL_SECTION* section)
{
    return static_cast<pthread_mutex_t*>(section->impl);
}

} // namespace

void InitializeCriticalSection(CRITICAL_SECTION* section)
{
    auto* mutex = new pthread_mutex_t;
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
    section->impl = mutex;
}

BOOL InitializeCriticalSectionAndSpinCount(CRITICAL_SECTION* section, DWORD spinCount)
{
    (void)spinCount; // the mutex spins as the system sees fit
    InitializeCriticalSection(section);
    return TRUE;
}

void DeleteCriticalSection(CRITICAL_SECTION* section)
{
    pthread_mutex_t* mutex = MutexOf(section);
    if (mutex == nullptr)
        return;
    pthread_mutex_destroy(mutex);
    delete mutex;
    section->impl = nullptr;
}

void EnterCriticalSection(CRITICAL_SECTION* section)
{
    pthread_mutex_lock(MutexOf(section));
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section)
{
    return pthread_mutex_trylock(MutexOf(section)) == 0 ? TRUE : FALSE;
}

void LeaveCriticalSection(CRITICAL_SECTION* section)
{
    pthread_mutex_unlock(MutexOf(section));
}

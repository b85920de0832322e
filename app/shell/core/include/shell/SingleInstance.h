// The single-instance mutex: a lock file in the private runtime folder that
// the first instance holds locked for its whole run. The lock goes with the
// process, so a crashed first instance never blocks the next start.
#pragma once

#include "win32/types.h"

inline constexpr char kInstanceMutexName[] = "QuorlenAce_hPrevInstance";

// Held by the application object; released by Release or its destruction.
class SingleInstanceMutex {
public:
    SingleInstanceMutex() = default;
    ~SingleInstanceMutex();
    SingleInstanceMutex(const SingleInstanceMutex&) = delete;
    SingleInstanceMutex& operator=(const SingleInstanceMutex&) = delete;

    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    friend BOOL AcquireSingleInstanceMutex(SingleInstanceMutex& holder, LPCSTR name);
    int fd_ = -1;
};

// TRUE when this process must not run as the first instance: another one
// holds the mutex, or it cannot be made; FALSE when the holder now holds it.
// One name serves every session of the user, as the global name did.
BOOL AcquireSingleInstanceMutex(SingleInstanceMutex& holder, LPCSTR name);

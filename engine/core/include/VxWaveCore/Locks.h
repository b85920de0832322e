// The engine's locks, used on both sides of the library boundary.
#pragma once

#include "VxWaveCore/Export.h"
#include "win32/sync.h"

// One critical section: recursive, so the owner may lock again and must
// unlock as often.
class VXWAVECORE_API CQVTCritSec {
public:
    CQVTCritSec();
    ~CQVTCritSec();
    CQVTCritSec(const CQVTCritSec&) = delete;
    CQVTCritSec& operator=(const CQVTCritSec&) = delete;

    void Lock();
    void Unlock();

private:
    CRITICAL_SECTION m_section;
};

// Holds a CQVTCritSec for one scope; a null lock is allowed and does nothing.
class VXWAVECORE_API CQVTAutoLock {
public:
    explicit CQVTAutoLock(CQVTCritSec* lock);
    ~CQVTAutoLock();
    CQVTAutoLock(const CQVTAutoLock&) = delete;
    CQVTAutoLock& operator=(const CQVTAutoLock&) = delete;

private:
    CQVTCritSec* m_lock;
};

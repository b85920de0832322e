#include "VxWaveCore/Locks.h"

CQVTCritSec::CQVTCritSec()
{
    InitializeCriticalSection(&m_section);
}

CQVTCritSec::~CQVTCritSec()
{
    DeleteCriticalSection(&m_section);
}

void CQVTCritSec::Lock()
{
    EnterCriticalSection(&m_section);
}

void CQVTCritSec::Unlock()
{
    LeaveCriticalSection(&m_section);
}

CQVTAutoLock::CQVTAutoLock(CQVTCritSec* lock) : m_lock(lock)
{
    if (m_lock)
        m_lock->Lock();
}

CQVTAutoLock::~CQVTAutoLock()
{
    if (m_lock)
        m_lock->Unlock();
}

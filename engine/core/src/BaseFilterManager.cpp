#include "VxWaveCore/TransportBase.h"

CQVTBaseFilterManager::CQVTBaseFilterManager() : m_state(StateClosed) {}

WORD CQVTBaseFilterManager::GetMeter()
{
    return 0;
}

DWORD CQVTBaseFilterManager::GetCurrentTick()
{
    return 0;
}

DWORD CQVTBaseFilterManager::GetCurrentSample(int*, int, int)
{
    return 0;
}

std::int64_t CQVTBaseFilterManager::GetCurrentSample64(int*, int, int)
{
    return 0;
}

DWORD CQVTBaseFilterManager::GetCurrentRecSample(int*, int)
{
    return 0;
}

std::int64_t CQVTBaseFilterManager::GetCurrentRecSample64(int*, int)
{
    return 0;
}

int CQVTBaseFilterManager::NewStart()
{
    if (m_state == StateRunning)
        return 0;
    m_state = StateRunning;
    return 1;
}

int CQVTBaseFilterManager::NewStop()
{
    if (m_state != StateRunning && m_state != StatePaused)
        return 0;
    m_state = StateStopped;
    return 1;
}

int CQVTBaseFilterManager::CanPlay() const
{
    return m_state == StateStopped || m_state == StatePaused;
}

int CQVTBaseFilterManager::CanStop() const
{
    return m_state == StateRunning || m_state == StatePaused;
}

int CQVTBaseFilterManager::CanPause() const
{
    return m_state == StateRunning || m_state == StateStopped;
}

int CQVTBaseFilterManager::IsInitialized() const
{
    return m_state != StateClosed;
}

CQVTBaseFilterManager::State CQVTBaseFilterManager::GetState() const
{
    return m_state;
}

CQVTBaseFilterManager::State* CQVTBaseFilterManager::GetStatePointer()
{
    return &m_state;
}

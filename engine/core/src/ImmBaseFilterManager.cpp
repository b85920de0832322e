#include <climits>
#include <cstdint>
#include <new>

#include "VxWaveCore/TransportBase.h"
#include "win32/timeapi.h"

CQVTImmBaseFilterManager::CQVTImmBaseFilterManager()
    : m_format{}, m_trans{}, m_info{&m_trans, &m_format, 0, 0}
{
}

CQVTImmBaseFilterManager::~CQVTImmBaseFilterManager()
{
    FreeMeters();
}

long CQVTImmBaseFilterManager::SetLibraryEffect(CLibraryFilter*)
{
    return 0;
}

int CQVTImmBaseFilterManager::NotifyEnd()
{
    return 0;
}

void CQVTImmBaseFilterManager::InitMeters(int sampleRate, int bytesPerSample, int channels, CQVTCritSec* lock,
                                          std::uint32_t framesPerBlock)
{
    FreeMeters();
    const std::int64_t frameBytes = static_cast<std::int64_t>(bytesPerSample) * channels;
    const std::int64_t blockBytes = frameBytes * framesPerBlock;
    const std::int64_t bytesPerSecond = frameBytes * sampleRate;
    int entries = 0;
    if (blockBytes > 0 && blockBytes <= INT_MAX && bytesPerSecond > 0 && bytesPerSecond <= INT_MAX) {
        m_trans.blockBytes = static_cast<std::int32_t>(blockBytes);
        // Two seconds of blocks.
        entries = MulDiv(static_cast<int>(bytesPerSecond), 2, m_trans.blockBytes);
    }
    if (entries > 0)
        m_trans.ringStart = new (std::nothrow) QVTFLOATMETER[entries]();
    // Without a ring the samples are still copied, and every reading is silence.
    if (!m_trans.ringStart)
        entries = 0;
    m_trans.entryCount = entries;
    m_trans.writePointer = m_trans.ringStart;
    m_trans.ringEnd = m_trans.ringStart ? m_trans.ringStart + entries : nullptr;
    m_trans.channels = channels;
    m_trans.bytesPerSample = bytesPerSample;
    m_trans.framesPerBlock = framesPerBlock;
    m_trans.lock = lock;
    m_trans.lastValue = {0.0f, 0.0f};
    m_trans.written = 0;
    m_trans.lastRead = 0;
    m_info.sampleRate = sampleRate;
}

void CQVTImmBaseFilterManager::FreeMeters()
{
    delete[] m_trans.ringStart;
    m_trans.ringStart = nullptr;
    m_trans.writePointer = nullptr;
    m_trans.ringEnd = nullptr;
    m_trans.entryCount = 0;
    m_trans.blockBytes = 0;
    m_trans.channels = 0;
    m_trans.bytesPerSample = 0;
}

TRANSSTRUCT* CQVTImmBaseFilterManager::GetTransStructPtr()
{
    return &m_trans;
}

IMMWAVEOPERATIONINFOSTRUCT* CQVTImmBaseFilterManager::GetWaveOperationInfoStructPtr()
{
    return &m_info;
}

// Reading the recording buffer while it fills: memory blocks first, then the
// spill file, in one call when a read spans both.
#include "VxWaveCore/RecordingBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::int64_t kNoSpill = std::numeric_limits<std::int64_t>::max();

} // namespace

int CQVTAudioMemoryBufferManager::GetSampleData_Begin(std::int64_t startFrame)
{
    CQVTAutoLock lock(m_pCritSec);
    m_i64ReadPosition = startFrame;
    if (m_i64MemoryEndSample != kNoSpill && !m_hReadFile) {
        m_hReadFile = mmioOpenRead_D(m_szFileName, nullptr, MMIO_READ, 0);
        if (!m_hReadFile)
            return 0;
    }
    GetSampleData_Seek(startFrame, 0);
    return 1;
}

std::int64_t CQVTAudioMemoryBufferManager::GetSampleData_Seek(std::int64_t frame, int origin)
{
    CQVTAutoLock lock(m_pCritSec);
    std::int64_t position = frame;
    if (origin == 1)
        position = m_i64ReadPosition + frame;
    else if (origin == 2)
        position = m_i64MaxSample + frame;
    m_i64ReadPosition = std::clamp<std::int64_t>(position, 0, m_i64MaxSample);
    if (m_hReadFile) {
        const std::int64_t spilled = std::max<std::int64_t>(m_i64ReadPosition - MemoryFrames(), 0);
        mmioSeek_D(m_hReadFile, m_i64SpillDataStart + spilled * HeldFormat().nBlockAlign, SEEK_SET_MMIO);
    }
    return m_i64ReadPosition;
}

int CQVTAudioMemoryBufferManager::GetSampleData(void* destination, int frames)
{
    CQVTAutoLock lock(m_pCritSec);
    if (!destination || frames <= 0)
        return 0;
    auto* out = static_cast<unsigned char*>(destination);
    const std::int64_t align = HeldFormat().nBlockAlign;
    const std::int64_t perBlock = m_nOneBufferSample;
    const std::int64_t memory = MemoryFrames();
    const std::int64_t start = std::clamp<std::int64_t>(m_i64ReadPosition, 0, m_i64MaxSample);
    std::int64_t position = start;
    std::int64_t wanted = frames;

    QVTAUDIOMEMORYBLOCK* block = m_pFirstBlock;
    for (std::int64_t skip = position / perBlock; block && skip > 0 && position < memory; --skip)
        block = block->pNext;
    while (block && wanted > 0 && position < memory) {
        const std::int64_t offset = position % perBlock;
        const std::int64_t take = std::min({wanted, perBlock - offset, memory - position});
        std::memcpy(out, block->Data() + offset * align, static_cast<std::size_t>(take * align));
        out += take * align;
        wanted -= take;
        position += take;
        if (position % perBlock == 0)
            block = block->pNext;
    }
    if (wanted > 0 && position >= memory && position < m_i64MaxSample)
        position += ReadSpilled(out, position, std::min(wanted, m_i64MaxSample - position));

    m_i64ReadPosition = position;
    return static_cast<int>(position - start);
}

std::int64_t CQVTAudioMemoryBufferManager::ReadSpilled(unsigned char* destination, std::int64_t position,
                                                       std::int64_t frames)
{
    const std::int64_t align = HeldFormat().nBlockAlign;
    HFILE_D file = m_hReadFile;
    const bool temporary = !file;
    if (temporary) {
        file = mmioOpenRead_D(m_szFileName, nullptr, MMIO_READ, 0);
        if (!file)
            return 0;
    }
    std::int64_t read = 0;
    const std::int64_t offset = m_i64SpillDataStart + (position - MemoryFrames()) * align;
    if (mmioSeek_D(file, offset, SEEK_SET_MMIO) == offset)
        read = std::max<std::int64_t>(mmioRead_D(file, destination, frames * align), 0);
    if (temporary)
        mmioClose_D(file, 0);
    return read / align;
}

int CQVTAudioMemoryBufferManager::GetSampleData_End()
{
    return 1;
}

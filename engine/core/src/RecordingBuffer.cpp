// The recording buffer's life and its input: memory blocks, then the spill
// file; DSD input into the DSF file with a PCM preview held instead.
#include "VxWaveCore/RecordingBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "DsdPreview.h"
#include "DsdServices.h"
#include "VxWaveCore/WaveFile.h"
#include "win32/heap.h"

namespace {

constexpr std::int64_t kNoSpill = std::numeric_limits<std::int64_t>::max();

void CopyPath(char* target, const char* path)
{
    target[0] = '\0';
    if (path) {
        std::strncpy(target, path, MAX_PATH - 1);
        target[MAX_PATH - 1] = '\0';
    }
}

// The frame limit within the free physical memory and half the free address
// space, rounded up to whole blocks.
std::int64_t MemoryLimit(std::int64_t frameLimit, DWORD blockAlign, int framesPerBlock)
{
    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    std::int64_t limit = std::max<std::int64_t>(frameLimit, 0);
    limit = std::min<std::int64_t>(limit, static_cast<std::int64_t>(status.dwAvailPhys / blockAlign));
    limit = std::min<std::int64_t>(limit, static_cast<std::int64_t>(status.dwAvailVirtual / blockAlign / 2));
    const std::int64_t blocks = limit / framesPerBlock + (limit % framesPerBlock != 0 ? 1 : 0);
    return blocks * framesPerBlock;
}

} // namespace

CQVTAudioMemoryBufferManager::CQVTAudioMemoryBufferManager()
    : m_pFirstBlock(nullptr), m_pLastBlock(nullptr), m_szFileName{}, m_szDSFFileName{}, m_bOutput64BitMode(0),
      m_i64MaxSample(0), m_i64MemoryEndSample(kNoSpill), m_nOneBufferSample(0), m_i64MemoryLimitSample(kNoSpill),
      m_wfx{}, m_hFile(0), m_hDSFFile(0), m_i64SpillDataStart(0), m_hReadFile(0), m_i64ReadPosition(0),
      m_pCritSec(nullptr), m_nChangeCount(0), m_bDSD(0), m_pDSDRenderer(dsdservices::NewRenderer(1)),
      m_pDSDtoPCMBuf(nullptr), m_pPreviewBuffer(nullptr), m_wfxPreview{}, m_nLastPreviewSample(0), m_nUserValue1(0),
      m_nUserValue2(0), m_bSpillFinished(false), m_bPreviewAbandoned(false)
{
}

CQVTAudioMemoryBufferManager::~CQVTAudioMemoryBufferManager()
{
    // No lock here: the caller's lock may already be gone.
    Release();
    dsdservices::DeleteRenderer(m_pDSDRenderer);
}

int CQVTAudioMemoryBufferManager::Create(const WAVEFORMATEX* format, const char* spillPath, int output64BitMode,
                                         int framesPerBlock, std::int64_t frameLimit, CQVTCritSec* lock,
                                         const char* dsfPath)
{
    // Every frame count below divides by these.
    if (!format || format->nBlockAlign == 0 || framesPerBlock <= 0)
        return 0;
    Release();
    m_wfx = *format;
    m_nOneBufferSample = framesPerBlock;
    m_pCritSec = lock;
    m_i64MaxSample = 0;
    m_i64MemoryEndSample = kNoSpill;
    m_i64ReadPosition = 0;
    m_i64SpillDataStart = 0;
    m_pDSDtoPCMBuf = nullptr;
    m_bSpillFinished = false;
    m_bPreviewAbandoned = false;
    m_i64MemoryLimitSample = MemoryLimit(frameLimit, format->nBlockAlign, framesPerBlock);
    CopyPath(m_szFileName, spillPath);
    CopyPath(m_szDSFFileName, dsfPath);
    m_bOutput64BitMode = output64BitMode;
    m_wfxPreview = WAVEFORMATEX{WAVE_FORMAT_PCM, 2, format->nSamplesPerSec, 4 * format->nSamplesPerSec, 4, 16, 0};
    if (!m_pDSDRenderer)
        m_pDSDRenderer = dsdservices::NewRenderer(1);
    return 1;
}

void CQVTAudioMemoryBufferManager::SetCritSec(CQVTCritSec* lock)
{
    m_pCritSec = lock;
}

const WAVEFORMATEX& CQVTAudioMemoryBufferManager::HeldFormat() const
{
    return m_bDSD && m_pDSDtoPCMBuf ? m_wfxPreview : m_wfx;
}

std::int64_t CQVTAudioMemoryBufferManager::MemoryFrames() const
{
    return std::min(m_i64MaxSample, m_i64MemoryEndSample);
}

std::int64_t CQVTAudioMemoryBufferManager::GetMaxBufferSampleOnMemory() const
{
    return m_i64MemoryEndSample == kNoSpill ? m_i64MaxSample : m_i64MemoryEndSample;
}

void CQVTAudioMemoryBufferManager::GetFileName(char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return;
    std::strncpy(buffer, m_szFileName, static_cast<std::size_t>(size - 1));
    buffer[size - 1] = '\0';
}

int CQVTAudioMemoryBufferManager::PutSampleData(const void* data, int frames, int bytesPerChannelGroup)
{
    CQVTAutoLock lock(m_pCritSec);
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (m_bDSD)
        return PutDsd(bytes, frames, bytesPerChannelGroup);
    return PutPcm(bytes, frames);
}

int CQVTAudioMemoryBufferManager::PutDsd(const unsigned char* data, int frames, int bytesPerChannelGroup)
{
    if (!m_hDSFFile) {
        m_hDSFFile = dsdservices::CreateEmptyDSFFile(m_pDSDRenderer, m_szDSFFileName, m_wfx.nSamplesPerSec,
                                                     m_wfx.nChannels);
        if (!m_hDSFFile)
            return 0;
    }
    if (!data)
        return 0;
    const std::int64_t bytes = static_cast<std::int64_t>(frames) * bytesPerChannelGroup;
    if (bytes < 0 || bytes > std::numeric_limits<int>::max())
        return 0;
    const int plane = static_cast<int>(bytes);
    if (!dsdservices::WriteData(m_pDSDRenderer, data, data + plane, plane))
        return 0;
    if (!m_pDSDtoPCMBuf)
        return 1;
    if (m_bPreviewAbandoned || !m_pPreviewBuffer)
        return 0;
    const int previewFrames = dsdpreview::Run(
        [&](HANDLE* events) { return dsdservices::ToPCM(m_pDSDtoPCMBuf, data, m_pPreviewBuffer, events); });
    if (previewFrames < 0) {
        m_bPreviewAbandoned = true;
        return 0;
    }
    m_nLastPreviewSample = previewFrames;
    return PutPcm(m_pPreviewBuffer, previewFrames);
}

int CQVTAudioMemoryBufferManager::PutPcm(const unsigned char* data, std::int64_t frames)
{
    if (frames <= 0)
        return 1;
    if (!data)
        return 0;
    const std::int64_t before = m_i64MaxSample;
    const int result = StorePcm(data, frames);
    if (m_i64MaxSample != before)
        m_nChangeCount.fetch_add(1, std::memory_order_release);
    return result;
}

int CQVTAudioMemoryBufferManager::StorePcm(const unsigned char* data, std::int64_t frames)
{
    const std::int64_t align = HeldFormat().nBlockAlign;
    const std::int64_t perBlock = m_nOneBufferSample;
    while (frames > 0) {
        if (m_hFile) {
            const std::int64_t bytes = frames * align;
            const std::int64_t written = std::max<std::int64_t>(mmioWrite_D(m_hFile, data, bytes), 0);
            m_i64MaxSample += written / align;
            return written == bytes ? 1 : 0;
        }
        if (m_i64MaxSample >= m_i64MemoryLimitSample || m_i64MemoryEndSample != kNoSpill) {
            if (!StartSpill())
                return 0;
            continue;
        }
        const std::int64_t used = m_i64MaxSample % perBlock;
        if (used == 0 && !AppendBlock()) {
            // Out of memory before the limit: the rest goes to the spill file.
            if (!StartSpill())
                return 0;
            continue;
        }
        const std::int64_t take =
            std::min({frames, perBlock - used, m_i64MemoryLimitSample - m_i64MaxSample});
        std::memcpy(m_pLastBlock->Data() + used * align, data, static_cast<std::size_t>(take * align));
        data += take * align;
        frames -= take;
        m_i64MaxSample += take;
    }
    return 1;
}

bool CQVTAudioMemoryBufferManager::AppendBlock()
{
    const std::size_t size = sizeof(QVTAUDIOMEMORYBLOCK) +
                             static_cast<std::size_t>(m_nOneBufferSample) * HeldFormat().nBlockAlign;
    auto* block = static_cast<QVTAUDIOMEMORYBLOCK*>(std::malloc(size));
    if (!block)
        return false;
    block->pNext = nullptr;
    if (m_pLastBlock)
        m_pLastBlock->pNext = block;
    else
        m_pFirstBlock = block;
    m_pLastBlock = block;
    return true;
}

bool CQVTAudioMemoryBufferManager::StartSpill()
{
    // A finished spill file holds data already; starting again would wipe it.
    if (m_bSpillFinished)
        return false;
    m_i64MemoryEndSample = MemoryFrames();
    m_ckRiff = MMCKINFO_D();
    m_ckData = MMCKINFO_D();
    int status = 0;
    const HFILE_D file = wvMakeEmptyWaveFile_D(&m_ckRiff, &m_ckData, m_szFileName, &HeldFormat(),
                                               MMIO_ALLOCBUF | MMIO_CREATE | MMIO_READWRITE, 1, m_bOutput64BitMode,
                                               nullptr, &status);
    if (!file)
        return false;
    m_i64SpillDataStart = mmioSeek_D(file, 0, SEEK_CUR_MMIO);
    m_hFile = file;
    return true;
}

void CQVTAudioMemoryBufferManager::FinishSpill()
{
    if (!m_hFile)
        return;
    // No path: a spill file whose sizes could not be written still holds the audio.
    wvClose_D(nullptr, m_hFile, &m_ckRiff, &m_ckData, 0, nullptr, 0, nullptr, 0, nullptr, nullptr);
    m_hFile = 0;
    m_bSpillFinished = true;
}

void CQVTAudioMemoryBufferManager::FinishDsf()
{
    if (!m_hDSFFile)
        return;
    dsdservices::CloseWite(m_pDSDRenderer);
    m_hDSFFile = 0;
}

void CQVTAudioMemoryBufferManager::TrimLastBlock()
{
    const std::int64_t memory = MemoryFrames();
    const std::int64_t held = memory % m_nOneBufferSample;
    if (!m_pLastBlock || held == 0)
        return;
    QVTAUDIOMEMORYBLOCK* previous = nullptr;
    for (QVTAUDIOMEMORYBLOCK* block = m_pFirstBlock; block != m_pLastBlock; block = block->pNext)
        previous = block;
    const std::size_t size = sizeof(QVTAUDIOMEMORYBLOCK) + static_cast<std::size_t>(held) * HeldFormat().nBlockAlign;
    auto* trimmed = static_cast<QVTAUDIOMEMORYBLOCK*>(std::realloc(m_pLastBlock, size));
    if (!trimmed)
        return;
    if (previous)
        previous->pNext = trimmed;
    else
        m_pFirstBlock = trimmed;
    m_pLastBlock = trimmed;
}

int CQVTAudioMemoryBufferManager::AdjustPutSample()
{
    CQVTAutoLock lock(m_pCritSec);
    TrimLastBlock();
    if (m_bDSD) {
        FinishDsf();
        dsdservices::DeleteRenderer(m_pDSDRenderer);
        m_pDSDRenderer = nullptr;
    }
    FinishSpill();
    return 1;
}

void CQVTAudioMemoryBufferManager::Release()
{
    for (QVTAUDIOMEMORYBLOCK* block = m_pFirstBlock; block;) {
        QVTAUDIOMEMORYBLOCK* next = block->pNext;
        std::free(block);
        block = next;
    }
    m_pFirstBlock = nullptr;
    m_pLastBlock = nullptr;
    FinishDsf();
    FinishSpill();
    if (m_hReadFile) {
        mmioClose_D(m_hReadFile, 0);
        m_hReadFile = 0;
    }
    m_szFileName[0] = '\0';
    // Nothing is held any more: a later read must not look for the blocks.
    m_i64MaxSample = 0;
    m_i64MemoryEndSample = kNoSpill;
    m_i64ReadPosition = 0;
}

int CQVTAudioMemoryBufferManager::Destroy()
{
    Release();
    return 1;
}

// The recording buffer: incoming sample blocks go into a chain of fixed-size
// memory blocks until a frame limit (or memory) runs out, the rest into a
// spill wave file. Other threads read it while it fills, under the lock the
// caller hands in. DSD input goes straight into a DSF file; the buffer then
// holds the 16-bit stereo PCM preview that the DSD converter makes of it.
#pragma once

#include <atomic>
#include <cstdint>

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/Export.h"
#include "VxWaveCore/Locks.h"
#include "win32/mmreg.h"
#include "win32/types.h"

class CDSDRenderer;
class CDSDtoPCMBuf;

// One memory block: the link to the next block, then the block's frames.
struct QVTAUDIOMEMORYBLOCK {
    QVTAUDIOMEMORYBLOCK* pNext;
    unsigned char* Data() { return reinterpret_cast<unsigned char*>(this + 1); }
};

// Progress of CreateWavFile: phase 0 start, 1 after each block, 2 end.
using QVTAUDIOBUFFERPROGRESS = void (*)(int phase, std::int64_t done, std::int64_t total);

class VXWAVECORE_API CQVTAudioMemoryBufferManager {
public:
    CQVTAudioMemoryBufferManager();
    ~CQVTAudioMemoryBufferManager();
    // A copy would share the blocks and handles and free them twice.
    CQVTAudioMemoryBufferManager(const CQVTAudioMemoryBufferManager&) = delete;
    CQVTAudioMemoryBufferManager& operator=(const CQVTAudioMemoryBufferManager&) = delete;

    // 1 when prepared; 0 for a format without a block alignment or a block
    // size below one frame. The limit is lowered to what memory holds and
    // rounded up to whole blocks.
    int Create(const WAVEFORMATEX* format, const char* spillPath, int output64BitMode, int framesPerBlock,
               std::int64_t frameLimit, CQVTCritSec* lock, const char* dsfPath);
    void SetCritSec(CQVTCritSec* lock);

    // PCM: frames of the stored format. DSD: frames x bytesPerChannelGroup
    // bytes of the left channel followed by as many of the right one.
    int PutSampleData(const void* data, int frames, int bytesPerChannelGroup);
    // Ends the input: trims the last block and finishes the spill or DSF file.
    int AdjustPutSample();

    int GetSampleData_Begin(std::int64_t startFrame);
    // Origin 0 start, 1 current, 2 end; the new read position, within 0..total.
    std::int64_t GetSampleData_Seek(std::int64_t frame, int origin);
    // Frames copied in the held format from the read position, which advances.
    int GetSampleData(void* destination, int frames);
    int GetSampleData_End();

    // Writes the frames held in memory (not the spilled ones) to a new file;
    // 1 done. 0 failed: a write that failed part-way leaves the file a whole
    // wave of the blocks written before it, any other failure no file.
    int CreateWavFile(const char* path, QVTAUDIOBUFFERPROGRESS progress);
    // Puts a whole wave file of the stored format; 1 when all of it went in.
    int PutWavFile(const char* path);
    int Destroy();

    std::int16_t GetChangeBufferCount() const { return m_nChangeCount.load(std::memory_order_acquire); }
    WAVEFORMATEX* GetWaveFormatPtr() { return &m_wfx; }
    int GetOutput64BitMode() const { return m_bOutput64BitMode; }
    int GetMaxOneBufferSample() const { return m_nOneBufferSample; }
    std::int64_t GetMaxBufferSample() const { return m_i64MaxSample; }
    std::int64_t GetMaxBufferSampleOnMemory() const;
    void GetFileName(char* buffer, int size) const;
    int IsTempAudioBufferFileExisted() const { return m_hFile != 0; }

    QVTAUDIOMEMORYBLOCK* m_pFirstBlock;
    QVTAUDIOMEMORYBLOCK* m_pLastBlock;
    char m_szFileName[MAX_PATH];
    char m_szDSFFileName[MAX_PATH];
    int m_bOutput64BitMode;
    std::int64_t m_i64MaxSample;
    // Frames kept in memory; the largest i64 while nothing has spilled.
    std::int64_t m_i64MemoryEndSample;
    int m_nOneBufferSample;
    std::int64_t m_i64MemoryLimitSample;
    WAVEFORMATEX m_wfx;
    HFILE_D m_hFile;
    HFILE_D m_hDSFFile;
    MMCKINFO_D m_ckRiff;
    MMCKINFO_D m_ckData;
    std::int64_t m_i64SpillDataStart;
    HFILE_D m_hReadFile;
    std::int64_t m_i64ReadPosition;
    CQVTCritSec* m_pCritSec;
    // Raised by every put that stored data, so readers notice without locking.
    std::atomic<std::int16_t> m_nChangeCount;
    int m_bDSD;
    CDSDRenderer* m_pDSDRenderer;
    // Set by the main program, which owns both: no preview while null.
    CDSDtoPCMBuf* m_pDSDtoPCMBuf;
    unsigned char* m_pPreviewBuffer;
    WAVEFORMATEX m_wfxPreview;
    int m_nLastPreviewSample;
    // Kept here for the main program's own use.
    int m_nUserValue1;
    int m_nUserValue2;

private:
    const WAVEFORMATEX& HeldFormat() const;
    std::int64_t MemoryFrames() const;
    int PutPcm(const unsigned char* data, std::int64_t frames);
    int StorePcm(const unsigned char* data, std::int64_t frames);
    int PutDsd(const unsigned char* data, int frames, int bytesPerChannelGroup);
    bool StartSpill();
    bool AppendBlock();
    void TrimLastBlock();
    void FinishSpill();
    void FinishDsf();
    void Release();
    std::int64_t ReadSpilled(unsigned char* destination, std::int64_t position, std::int64_t frames);

    // Set once the spill file was finished: it must not be started again.
    bool m_bSpillFinished;
    // Set when the preview converter did not report in time; it may still
    // write into the preview buffer, so it is not called again.
    bool m_bPreviewAbandoned;
};

// Reads DSF, DSDIFF and WSD files for playback: a ring of DSD bytes per
// channel (left, right; MSB first) filled ahead by a read-ahead thread, handed
// out one channel per call.
#pragma once

#include <cstdint>
#include <memory>

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/Export.h"
#include "VxWaveCore/Locks.h"
#include "win32/types.h"

// The progress function of every DSD file conversion (percent; 0 cancels);
// each new renderer clears it.
VXWAVECORE_API void SetDSDSaveProgressCallbackFunc(int (*progress)(int percent));

class VXWAVECORE_API CDSDRenderer {
public:
    explicit CDSDRenderer(int blocksToBuffer);
    virtual ~CDSDRenderer();
    // The thread, its events, the file and the rings belong to one renderer.
    CDSDRenderer(const CDSDRenderer&) = delete;
    CDSDRenderer& operator=(const CDSDRenderer&) = delete;

    // 1 when the file opened and the rings hold the data from samplePosition.
    // A renderer already reading is stopped and released first.
    int OpenAndSeek(const char* path, std::int64_t samplePosition, int startThread);
    // A fresh read (fromStash 0) hands out channel 0 and keeps channel 1 for
    // the next read with fromStash set. Returns the bytes handed out, fewer at
    // the end, 0 past it.
    long Read(unsigned char* data, int length, int fromStash, int wideStash, int native);
    void ReadDSFBuffer();
    void ReadDIFFBuffer();
    void ReadClose();

    static void DSFBitReverse(unsigned char* buffer, int length);

    // Recording: a stereo DSF file (other channel counts are refused), its
    // blocks appended in DSF bit order, finished by CloseWite.
    HFILE_D CreateEmptyDSFFile(const char* path, unsigned long sampleRate, unsigned long channels);
    int WriteData(const char* left, const char* right, int length);
    std::int64_t CloseWite();
    // Writes the ID3v2 tag of a DSD_TAG at the file's position; its length,
    // -1 when it could not be built or written.
    int id3tag_write_v2(HFILE_D file, void* tag);

    // Container conversions without touching the samples. info is the
    // source's DSD_INFO, tag a DSD_TAG for DSF output or null; 1 on success,
    // 0 on failure or cancellation (the destination is then removed).
    int SaveDSFFromDIFFOrWSD(const char* source, const char* destination, void* info, void* tag);
    int SaveDSFFromDSF(const char* source, const char* destination, void* info, void* tag);
    int SaveDIFFFromDIFF(const char* source, const char* destination, void* info, void* tag);
    int SaveDIFFFromWSD(const char* source, const char* destination, void* info, void* tag);
    int SaveDIFFFromDSF(const char* source, const char* destination, void* info, void* tag);
    int SaveWSDFromDSF(const char* source, const char* destination, void* info, void* tag);
    int SaveWSDFromDIFF(const char* source, const char* destination, void* info, void* tag);
    int SaveWSDFromWSD(const char* source, const char* destination, void* info, void* tag);

    int Kind() const { return m_kind; }
    int Channels() const { return static_cast<int>(m_channels); }
    std::uint32_t SampleRate() const { return m_sampleRate; }
    std::uint64_t SampleCount() const { return m_sampleCount; }
    std::uint32_t BlockSize() const { return m_blockSize; }
    std::uint64_t DataStart() const { return m_dataStart; }

private:
    struct Layout;
    int OpenDSF(std::int64_t samplePosition);
    int OpenDIFF(std::int64_t samplePosition);
    int OpenWSD(std::int64_t samplePosition);
    int LoadInterleavedRings(std::int64_t samplePosition);
    bool ReadDSFBlock(int offset);
    bool ReadInterleavedBlock(int offset);
    void Refill(bool (CDSDRenderer::*readBlock)(int));
    long ReadRings(unsigned char* data, int length, int fromStash, int wideStash, int native);
    bool WriteBlockPair();
    int Convert(const char* source, const char* destination, const void* info, void* tag, bool fromDsf, int outputKind);
    bool StartThread(DWORD (*body)(LPVOID));
    void ReleaseReading();
    void ThreadBody(bool dsf);
    static DWORD DSFThreadEntry(LPVOID self);
    static DWORD DIFFThreadEntry(LPVOID self);

    int m_kind = -1;
    std::uint32_t m_channels = 0;
    std::uint32_t m_sampleRate = 0;
    std::uint32_t m_bitsPerSample = 0;
    std::uint64_t m_sampleCount = 0;
    std::uint32_t m_blockSize = 0;
    HFILE_D m_readFile = 0;
    int m_blocksToBuffer = 0;
    std::int64_t m_position = 0;
    int m_lastCount = 0;
    std::unique_ptr<unsigned char[]> m_ringLeft;
    std::unique_ptr<unsigned char[]> m_ringRight;
    std::unique_ptr<unsigned char[]> m_stash;
    int m_stashLength = 0;
    bool m_stashOwed = false;
    std::unique_ptr<unsigned char[]> m_staging;
    int m_ringSize = 0;
    int m_readOffset = 0;
    std::unique_ptr<unsigned char[]> m_writeLeft;
    std::unique_ptr<unsigned char[]> m_writeRight;
    int m_writeFill = 0;
    std::uint64_t m_samplesWritten = 0;
    std::uint64_t m_dataChunkPos = 0;
    std::uint64_t m_fmtBodyPos = 0;
    HFILE_D m_writeFile = 0;
    std::uint64_t m_dataStart = 0;
    HANDLE m_refillEvent = nullptr;
    HANDLE m_exitEvent = nullptr;
    HANDLE m_readThread = nullptr;
    CQVTCritSec m_lock;
    int m_fillOffset = 0;
    int m_wrapStart = 0;
};

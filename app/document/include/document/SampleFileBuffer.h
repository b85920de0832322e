// Block-buffered sample reading and writing over the engine's 64-bit file
// functions, shared by every routine that walks a document frame by frame.
// Reads come in 7680-byte blocks (or straight from a source's image in the
// audio file memory cache); writes are collected into 7680-byte blocks for
// the engine's multi-format writer. Long reads and writes go past the block.
#pragma once

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/MultiFormatWriter.h"
#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>

class CAudioFileMemoryCache;

constexpr std::int64_t kSampleBlockBytes = 7680;

class SampleFileBuffer {
public:
    SampleFileBuffer() = default;
    SampleFileBuffer(const SampleFileBuffer&) = delete;
    SampleFileBuffer& operator=(const SampleFileBuffer&) = delete;

    // Empties both directions and the counters; keeps the image of the open
    // source (if any).
    void Reset(DWORD sampleCode, BOOL useMemoryCache);

    // Opens a source for reading at firstSample: from the cache's image when
    // it holds the file in memory and the cache may be used (the handle is
    // then the image's byte count), else through wvOpenFileAndSeek_D (whose
    // arguments these are). cache may be null. 0 when it cannot be opened.
    HFILE_D OpenSource(CAudioFileMemoryCache* cache, LPCSTR path, std::int64_t firstSample, WAVEFORMATEX* format,
                       std::int64_t* frames, std::int64_t* dataOffset, DWORD openMode, MMCKINFO_D* container,
                       MMCKINFO_D* chunk, DWORD* sampleCode, int* status);
    // position is a byte offset into the sample data.
    std::int64_t SeekSource(HFILE_D handle, std::int64_t dataOffset, std::int64_t position, int origin);
    // Nothing to close for an image: 1.
    MMRESULT CloseSource(HFILE_D handle, UINT flags);

    // Copies the next count bytes of the source; returns how many of them are
    // valid (fewer at the end of the source).
    std::int64_t Read(HFILE_D handle, void* destination, std::int64_t count);
    bool InImageMode() const;
    // The frame at the image position; zeros past the image's end.
    void ReadFrameFromImage(int* left, int* right, int bits, int channels);

    // Callers write whole samples or frames (1, 2, 3, 4, 6 or 8 bytes), which
    // divide the block, so a write never crosses the block's end. After the
    // first short block write every further write is dropped.
    void Write(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, const void* data, std::int64_t count);
    // Writes what was collected, then data in one write of its own: for long
    // runs, which the block would only cut up. The writer may convert data
    // in place.
    void WriteThrough(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, unsigned char* data, std::int64_t count);
    void Flush(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer);
    BOOL HasWriteError() const { return writeError_; }
    // The system's error code of that short write (0 when it gave none).
    DWORD WriteErrorCode() const { return writeErrorCode_; }

private:
    void WriteOut(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, unsigned char* data, std::int64_t count);
    void WriteBlock(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, std::int64_t count);
    void FillBlock(HFILE_D handle);

    std::int64_t writeFill_ = 0;
    std::int64_t readPosition_ = kSampleBlockBytes;
    unsigned char block_[kSampleBlockBytes] = {};
    BOOL writeError_ = FALSE;
    DWORD writeErrorCode_ = 0;
    std::int64_t delivered_ = 0;
    std::int64_t requested_ = 0;
    DWORD sampleCode_ = 0;
    const unsigned char* imageBase_ = nullptr;
    const unsigned char* imageEnd_ = nullptr;
    BOOL imageFound_ = FALSE;
    const unsigned char* imagePosition_ = nullptr;
    BOOL useMemoryCache_ = TRUE;
};

// The block reader of WaveDocument::ReadFrames: raw bytes, no images, no
// sample conversion.
class RawReadBuffer {
public:
    void Reset();
    std::int64_t Read(HFILE_D handle, void* destination, std::int64_t count);

private:
    std::int64_t readPosition_ = kSampleBlockBytes;
    unsigned char block_[kSampleBlockBytes] = {};
    std::uint64_t delivered_ = 0;
    std::uint64_t requested_ = 0;
};

// One frame of integer PCM (1 or 2 channels of 8, 16, 24 or 32 bits) as
// signed values, 8-bit re-centred; mono gives the value twice. Any other
// format leaves both outputs unchanged.
void UnpackSampleFrame(const unsigned char* frame, int* left, int* right, int bits, int channels);
// The same scaled to -1 .. 1.
void UnpackSampleFrameFloat(const unsigned char* frame, float* left, float* right, int bits, int channels);

// Creates a wave (kind 0) or other output for appending: 1, or 0 with no
// file left. ds64 is the 28-byte ds64 body when rf64 is set (may be null);
// the engine fills the real sizes when the file is closed.
int CreateOutputWaveFile(LPCSTR path, const WAVEFORMATEX* format, QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, int kind,
                         int mode64, BOOL rf64, const void* ds64);
// Closes the data and appends the chunk lists; the engine's result.
int CloseOutputWaveFile(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, const QVTFILECHUNKINFO* info, int infoCount,
                        const QVTFILECHUNKINFO* privateChunks, int privateCount, const QVTFILECHUNKINFO* extra);

// Writes blocks in the caller's integer PCM format (channels, bits) into a
// new or an existing wave file in the file's own format, and reads the
// file's frames back in the caller's format. The rate is the file's.
#pragma once

#include <cstdint>

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"
#include "win32/types.h"

class TrailingChunks;

class VXWAVECORE_API CQVTWaveDestination {
public:
    CQVTWaveDestination();
    ~CQVTWaveDestination();
    // The object owns its handle and buffers.
    CQVTWaveDestination(const CQVTWaveDestination&) = delete;
    CQVTWaveDestination& operator=(const CQVTWaveDestination&) = delete;

    // newFile: creates a classic RIFF file of `format` (1-2 channels,
    // 8/16/24/32-bit PCM). Otherwise opens the existing file with its own
    // format, positioned at startSample. The caller's blocks are `channels`
    // x `bits` integer PCM, at most `blockFrames` frames per merge or read.
    // 0 when the file does not open or a format is not supported.
    int Open(const char* path, const WAVEFORMATEX* format, DWORD blockFrames, WORD channels, WORD bits, int newFile,
             std::int64_t startSample);

    // Writes whole caller frames at the current position. 0 when fewer bytes
    // were written than asked.
    int ConvertAndWrite(const char* block, int bytes);

    // Writes the sample-wise sum of two caller-format blocks of `bytes`
    // each, saturated at the caller's width. The blocks are not changed.
    int MergeConvertAndWrite(const char* firstBlock, const char* secondBlock, int bytes);

    // Reads up to `frames` frames (at most the block frames, never past the
    // end of the data written so far) at the current position into the work
    // buffer, in the caller's format. The position moves past them; a merge
    // seeks back (GetMmioHandle) before writing over them.
    int ReadAndConvert(char** block, int frames, int* bytes);

    // Frames in the file: the larger of the frames up to the current position
    // and the frames the file had when opened.
    std::int64_t GetMaxSample() const;

    char* GetTempBufferPtr() const { return m_workBuffer; }
    int GetTempBufferSize() const { return m_workBufferSize; }
    HFILE_D GetMmioHandle() const { return m_file; }

    // Finishes the chunk sizes when the data grew (the chunks that followed
    // the old data move behind the new data), and closes. 1 when the file
    // was finished or nothing was open; a new file that cannot be finished
    // is deleted, an existing one never is.
    int Close();

private:
    std::int64_t Position() const;
    int WriteFrames(const unsigned char* block, int frames);
    void NoteWritten();

    int m_blockFrames = 0;
    int m_channels = 0;
    int m_bits = 0;
    int m_frameBytes = 0;
    int m_workBufferSize = 0;
    char m_path[260] = {};
    DWORD m_fileRate = 0;
    int m_fileChannels = 0;
    int m_fileBits = 0;
    int m_fileFrameBytes = 0;
    int m_fileSecondBytes = 0;
    MMCKINFO_D m_container;
    MMCKINFO_D m_chunk;
    HFILE_D m_file = 0;
    char* m_workBuffer = nullptr;
    unsigned char* m_fileBuffer = nullptr;
    int m_newFile = 0;
    std::int64_t m_oldEnd = 0;
    std::int64_t m_dataStart = 0;
    std::int64_t m_oldSamples = 0;
    // Furthest file position written, so seeking back before Close loses nothing.
    std::int64_t m_writtenEnd = 0;
    // What followed the data of an existing file, rewritten after grown data.
    TrailingChunks* m_trailing = nullptr;
};

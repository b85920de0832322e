// Reads a range of a wave, AIFF or AU file block by block, converted on the
// way to the caller's format (the virtual format: rate, channels, bits,
// integer PCM).
#pragma once

#include <cstdint>

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/Export.h"
#include "VxWaveCore/FormatNegotiator.h"
#include "VxWaveCore/FormatRecord.h"
#include "win32/types.h"

class VXWAVECORE_API CQVTWaveSource {
public:
    CQVTWaveSource();
    ~CQVTWaveSource();
    // The object owns its handle and buffers.
    CQVTWaveSource(const CQVTWaveSource&) = delete;
    CQVTWaveSource& operator=(const CQVTWaveSource&) = delete;

    // Opens [startSample, endSample) of the file, the end cut to the file's
    // length, for reading as `channels` x `bits` integer PCM at `rate`.
    // 0 when the file does not open or the formats cannot be converted.
    int Open(const char* path, DWORD rate, WORD channels, WORD bits, std::int64_t startSample,
             std::int64_t endSample);

    // The next block of up to one second of the file, converted; the last
    // block carries the rate converter's tail. At the end of the range the
    // block is null with 0 bytes. The block stays valid until the next call.
    // `copy` is handed to the negotiator (float copies where it dithers).
    // 0 when the file read fails, else 1.
    int ReadAndConvert(char** block, int* bytes, float* const* copy);

    int Close();

    DWORD OriginalGetSamplesPerSec() const { return m_fileFormat.nSamplesPerSec; }
    WORD OriginalGetChannels() const { return m_fileFormat.nChannels; }
    WORD OriginalGetBitsPerSample() const { return m_fileFormat.wBitsPerSample; }
    WORD OriginalGetAlign() const { return m_fileFormat.nBlockAlign; }
    std::int64_t OriginalGetMaxSample() const { return m_totalSamples; }

    DWORD VirtualGetSamplesPerSec() const { return m_virtualFormat.nSamplesPerSec; }
    WORD VirtualGetChannels() const { return m_virtualFormat.nChannels; }
    WORD VirtualGetBitsPerSample() const { return m_virtualFormat.wBitsPerSample; }
    WORD VirtualGetAlign() const { return m_virtualFormat.nBlockAlign; }

private:
    // Bytes in memory per file byte: 2 for µ-law, which reads as 16-bit.
    int Expansion() const;

    std::int64_t m_totalSamples = 0;
    CQVTWAVEFORMATEX m_fileFormat{};
    CQVTWAVEFORMATEX m_virtualFormat{};
    int m_bytesPerRead = 0;
    int m_lookAheadBytes = 0;
    MMCKINFO_D m_container;
    MMCKINFO_D m_chunk;
    HFILE_D m_file = 0;
    char* m_readBuffer = nullptr;
    char* m_expandBuffer = nullptr;
    char* m_outputBuffer = nullptr;
    int m_outputCapacity = 0;
    int m_drainCapacity = 0;
    std::int64_t m_position = 0;
    std::int64_t m_end = 0;
    CQVTWaveFormatNegotiator m_negotiator;
    DWORD m_sampleCode = 0;
};

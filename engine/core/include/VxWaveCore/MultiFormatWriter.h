// One writer for every output kind: create, write blocks, close.
#pragma once

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>

// Output kinds of wvCreateEmptyMultiFile_D; values above the last create nothing.
enum QVTAudioMultiFormatFileIoInfo : int {
    QVTAMFIO_WAVE = 0,
    QVTAMFIO_MP3 = 1,
    QVTAMFIO_AIFF = 2,
    // AIFF header over unsigned (offset binary) samples.
    QVTAMFIO_AIFF_UNSIGNED = 3,
    QVTAMFIO_AU = 4,
    // 8-bit µ-law AU written from 16-bit PCM blocks.
    QVTAMFIO_AU_MULAW = 5,
};

struct VXWAVECORE_API QVTAUDIOMULTIFORMATFILEIOSTRUCT {
    // 0 while no file is open.
    HFILE_D hFile;
    // 0 wave, (bytes << 16) | 1..4 AIFF and AU, 5 MP3.
    DWORD dwSampleCode;
    // Bytes written so far.
    std::int64_t llTotalBytes;
    MMCKINFO_D ckRiff;
    // Encoded output of the MP3 and µ-law kinds (CoTaskMemAlloc).
    void* pOutBuffer;
    DWORD dwOutBufferSize;
    WAVEFORMATEX wfx;
    MMCKINFO_D ckData;
    // Set when a write reached the file short; the compressed kinds write
    // other byte counts than they are given, so their callers ask this.
    BOOL bWriteFailed;

    QVTAUDIOMULTIFORMATFILEIOSTRUCT();

    // The MP3 and µ-law kinds, whose file bytes are not the PCM written.
    BOOL IsCompressedAudio() const;
    HFILE_D GetFileHandle() const { return hFile; }
};

// 1 when the file was created (or the kind creates nothing), 0 on failure,
// which leaves no file behind. rf64 and ds64 (28 bytes) serve the wave kind.
VXWAVECORE_API int wvCreateEmptyMultiFile_D(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, const char* path,
                                            const WAVEFORMATEX* format, DWORD openFlags, BOOL keepOpen,
                                            int mode64, int kind, DWORD outBufferSize, int encoderOption,
                                            BOOL rf64, const void* ds64);
VXWAVECORE_API int wvCreateEmptyMultiFile(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, const char* path,
                                          const WAVEFORMATEX* format, DWORD openFlags, BOOL keepOpen, int kind,
                                          DWORD outBufferSize, int encoderOption);

// Converts the block in place (the caller's buffer changes) and appends it;
// returns the file bytes written, 0 when nothing could be written.
VXWAVECORE_API std::int64_t wvWriteMultiFile_D(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, void* buffer,
                                               std::int64_t count);
VXWAVECORE_API int wvWriteMultiFile(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, void* buffer, int count);
// Non-zero once any write of the file (or the encoder behind it) failed.
VXWAVECORE_API int wvGetMultiFileWriteError(const QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer);

// Finishes the file; the chunk lists are written for wave output only. 1 on
// success (and when no file is open). On failure an AIFF or AU file whose
// header could not be rewritten stays open for another try; wave and MP3
// files are closed whatever the result.
VXWAVECORE_API int wvCloseMultiFile(QVTAUDIOMULTIFORMATFILEIOSTRUCT* writer, const QVTFILECHUNKINFO* tagItems,
                                    int tagCount, const QVTFILECHUNKINFO* extraChunks, int extraCount,
                                    const QVTFILECHUNKINFO* lastChunk);

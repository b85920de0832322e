// Wave files: open at a sample, create empty and ready for writing, finish
// with tag list and extra chunks, raw sample reads that turn the file's
// layout into the in-memory one, and format queries. Classic RIFF, RF64 and
// QRIF go through the chunk file layer; AIFF and AU open through the same
// entry points. The _D forms take combined handles and 64-bit counts; the
// 32-bit forms keep 32-bit counts for older callers.
#pragma once

#include <cstdint>

#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"
#include "win32/mmsystem.h"
#include "win32/types.h"

// What a path's extension says the file is (case-insensitive).
enum AudioFileKind : int {
    AUDIOFILE_OTHER = 0,
    AUDIOFILE_WAV = 1,
    AUDIOFILE_MP3 = 2,
    AUDIOFILE_AIFF = 3,
    AUDIOFILE_AU = 4,
    AUDIOFILE_OMA = 5,
    AUDIOFILE_3GP = 6,
    AUDIOFILE_3G2 = 7,
    AUDIOFILE_AAC = 8,
    AUDIOFILE_RAW = 9,
    AUDIOFILE_DSF = 10,
    AUDIOFILE_DFF = 11,
    AUDIOFILE_WSD = 12,
    AUDIOFILE_RF6 = 13,
};

// Open status reported through the status outputs.
enum WAVEEDOPENSTATUS : int {
    // Missing, unreadable, truncated header, or a kind that is not opened here.
    WAVEEDOPEN_CANNOTREAD = 0,
    // Read, but not a wave file the engine takes.
    WAVEEDOPEN_NOTUSABLE = 1,
    // Opened; the handle is 0 only when the start sample lies outside the data.
    WAVEEDOPEN_OK = 2,
    // As OK, from the 32-bit open of a RIFF file whose data runs past its end.
    WAVEEDOPEN_DATAPASTEND = 3,
};

// Sample code: low 16 bits how samples are stored, high 16 bits bytes per sample.
enum : DWORD {
    WVSAMPLE_WAVE = 0,
    WVSAMPLE_BIGENDIAN = 1,
    WVSAMPLE_SND_LINEAR = 2,
    WVSAMPLE_BIGENDIAN_UNSIGNED = 3,
    WVSAMPLE_MULAW = 4,
    WVSAMPLE_MP3 = 5,
};

inline constexpr DWORD MakeSampleCode(DWORD layout, DWORD bytesPerSample)
{
    return (bytesPerSample << 16) | layout;
}

VXWAVECORE_API AudioFileKind wvGetAudioFileKind(const char* path, int rawFlag);

// On success the handle stands at the start sample inside the data; the
// container record describes the RIFF/RF64/QRIF chunk and the chunk record the
// data chunk, ready for extending the file and closing it with wvClose_D.
// Every output may be null. A negative start sample gives handle 0, status 2.
VXWAVECORE_API HFILE_D wvOpenFileAndSeek_D(const char* path, std::int64_t startSample, WAVEFORMATEX* format,
                                           std::int64_t* totalSamples, std::int64_t* dataPosition, DWORD openFlags,
                                           MMCKINFO_D* container, MMCKINFO_D* chunk, DWORD* sampleCode, int* status,
                                           int unused = 0, std::int64_t* ds64Position = nullptr);

// Classic RIFF only (RF64 and QRIF are refused), AIFF and AU.
VXWAVECORE_API HFILE_D wvOpenFileAndSeek(const char* path, DWORD startSample, WAVEFORMATEX* format,
                                         DWORD* totalSamples, DWORD* dataPosition, DWORD openFlags,
                                         MMCKINFO_D* container, MMCKINFO_D* chunk, DWORD* sampleCode, int* status);

// mode64 non-zero writes the QRIF form; rf64 writes an RF64 container whose
// ds64 starts as the 28 bytes given. The fmt chunk holds 16 bytes of the
// format for PCM and IEEE float, else the record and its cbSize extra bytes,
// which must follow it in memory. With keepOpen the handle stands at the
// start of the data and the records are ready for wvClose_D; without it the
// file is finished at once and the (closed) handle value is the result.
// Any failure deletes the file and returns 0.
VXWAVECORE_API HFILE_D wvMakeEmptyWaveFile_D(MMCKINFO_D* container, MMCKINFO_D* chunk, const char* path,
                                             const WAVEFORMATEX* format, DWORD openFlags, int keepOpen, int mode64,
                                             const char* templatePath, int* status, int rf64 = 0,
                                             const void* ds64Data = nullptr);

// The classic form on the system mmio functions.
VXWAVECORE_API HMMIO wvMakeEmptyWaveFile(MMCKINFO* container, MMCKINFO* chunk, const char* path,
                                         const WAVEFORMATEX* format, DWORD openFlags, int keepOpen,
                                         const char* templatePath, int* status);

// Ends the data chunk, appends the LIST/INFO items, the extra chunks and the
// last chunk, fixes every size (an RF64 container gets its ds64 filled from
// what was written) and closes the handle. 1 on success; 0 after closing the
// handle and deleting the file at path (when given).
VXWAVECORE_API int wvClose_D(const char* path, HFILE_D file, MMCKINFO_D* container, MMCKINFO_D* chunk,
                             std::int64_t unused, const QVTFILECHUNKINFO* tags, int tagCount,
                             const QVTFILECHUNKINFO* extras, int extraCount, const QVTFILECHUNKINFO* last,
                             std::int64_t* fileSize);

// The classic form on the system mmio functions, without a last chunk; item
// data goes through the free-space guard.
VXWAVECORE_API int wvClose(const char* path, HMMIO mmio, MMCKINFO* container, MMCKINFO* chunk, DWORD unused,
                           const QVTFILECHUNKINFO* tags, int tagCount, const QVTFILECHUNKINFO* extras,
                           int extraCount, DWORD* fileSize);

// Reads byteCount bytes and converts them in place by the sample code. µ-law
// bytes are expanded to 16-bit samples in scratch (which must hold twice the
// byte count) and bitsOut becomes 16; otherwise bitsOut is 0.
VXWAVECORE_API std::int64_t __wvRead_D(HFILE_D file, DWORD sampleCode, void* scratch, void* buffer, int* bitsOut,
                                       std::int64_t byteCount);

// As __wvRead_D, but always delivers the layout the opener reported: µ-law
// comes back as 8-bit unsigned samples in the buffer. Scratch is not touched.
VXWAVECORE_API std::int64_t _wvRead_D(HFILE_D file, DWORD sampleCode, void* scratch, void* buffer, int* bitsOut,
                                      std::int64_t byteCount);
// As _wvRead_D, at byte offset of the file, leaving its position alone.
VXWAVECORE_API std::int64_t _wvReadAt_D(HFILE_D file, std::int64_t offset, DWORD sampleCode, void* buffer,
                                        std::int64_t byteCount);
VXWAVECORE_API int _wvRead(HFILE_D file, DWORD sampleCode, void* scratch, void* buffer, int* bitsOut,
                           int byteCount);

// Reads byteCount bytes into readBuffer and converts frameCount frames (the
// whole frames read, when the read comes up short, with the rest of the
// destination filled with silence) into destination. Formats of 1 or 2
// channels and 8, 16, 24 or 32 bits; the result is the bytes read.
VXWAVECORE_API int wvRead(HFILE_D file, DWORD sampleCode, const WAVEFORMATEX* destinationFormat, void* destination,
                          const WAVEFORMATEX* sourceFormat, void* readBuffer, int destinationLength, int frameCount,
                          int byteCount);

// 8-bit samples are flipped between signed and unsigned in place before the
// guarded write; the result is what HDRestCheckMmioWrite returns.
VXWAVECORE_API LONG _wvWrite(HMMIO mmio, const WAVEFORMATEX* format, void* buffer, LONG byteCount);

// Opens at sample 0 and reports the format; the optional outputs may be null.
// The result is the open status.
VXWAVECORE_API int GetWaveAttr_D(const char* path, DWORD* samplesPerSec, WORD* channels, WORD* bitsPerSample,
                                 std::int64_t* totalSamples, std::int64_t* dataPosition, WORD* formatTag,
                                 DWORD* sampleCode, int unused = 0);
VXWAVECORE_API int GetWaveAttr(const char* path, DWORD* samplesPerSec, WORD* channels, WORD* bitsPerSample,
                               DWORD* totalSamples, DWORD* dataPosition, WORD* formatTag, DWORD* sampleCode,
                               int unused = 0);

// File conversion (another rate, channel count and sample size, into a new
// file, into an existing file at a sample, or into one block of memory),
// mixing files, and the table of the engine's built-in filter identifiers.
#pragma once

#include <cstdint>

#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"
#include "win32/types.h"

// What a conversion found in its source file.
struct CONVERTFILEINFOSTRUCT {
    std::int64_t i64TotalSamples;
    DWORD dwSampleCode;
    WAVEFORMATEX wfx;
};

// Returned by wvConvert when asked to skip a conversion between equal rates.
inline constexpr DWORD WVCONVERT_SAME_RATE = 0xFFFFFFFFu;

// Phase 0 start, 1 progress, 2 end; frames done and total frames.
using WVCONVERTPROGRESS = void (*)(int phase, std::int64_t done, std::int64_t total);
// Output frames written so far.
using WVMERGEPROGRESS = void (*)(std::int64_t framesWritten);

// Converts a PCM wave, AIFF or AU file. newFile: into a new classic RIFF file
// at outputPath (a plain copy when nothing changes); otherwise into the
// existing wave file from outputStartSample (INT64_MAX: appended after its
// data), whose data then ends with the last converted frame. A float output
// is 32-bit IEEE float (1.0 full scale). 1, 0, or WVCONVERT_SAME_RATE when
// sameRateSkip is set and the rates are equal (nothing is done).
VXWAVECORE_API DWORD wvConvert(const char* outputPath, std::int64_t outputStartSample, DWORD outputRate,
                               WORD outputChannels, WORD outputBits, int outputFloat, const char* sourcePath,
                               int newFile, CONVERTFILEINFOSTRUCT* info, std::int64_t* outputBytes,
                               int sameRateSkip);

// Converts a file into one block of the caller's heap (HeapAlloc; free the raw
// block with HeapFree). Zero rates, channels or bits take the source's;
// sourceRate 0 takes the file's. The aligned block is the raw one rounded up
// to 16 bytes and holds the data. With memoryCheck the data must fit in the
// free physical memory. 1 on success, else 0.
VXWAVECORE_API int wvConvertToMemory(HANDLE heap, void** rawBlock, void** alignedBlock, DWORD sourceRate,
                                     DWORD outputRate, WORD outputChannels, WORD outputBits, int outputFloat,
                                     const char* sourcePath, CONVERTFILEINFOSTRUCT* info, std::int64_t* outputBytes,
                                     WAVEFORMATEX* outputFormat, int memoryCheck, WVCONVERTPROGRESS progress);

// A consistent copy of the running (or last) conversion's progress: its
// source path (MAX_PATH characters), input bytes done and total input bytes.
// Every output may be null.
VXWAVECORE_API void wvGetConvertingFileNameAndProgressSample(char* path, std::int64_t* done, std::int64_t* total);

// Mixes [sourceStart, sourceEnd) of a file into an existing wave file from
// outputStart, extending it where the source runs past its end. Samples add
// with saturation. framesOut: the output's frames afterwards.
VXWAVECORE_API int wvMerge(const char* outputPath, std::int64_t* framesOut, const char* sourcePath,
                           std::int64_t sourceStart, std::int64_t sourceEnd, std::int64_t outputStart);

// Writes a new file of `format` (1-2 channels, integer PCM): the first range
// alone up to mixStart (a frame count of the output), then the saturated sum
// of both ranges, then whichever runs longer.
VXWAVECORE_API int wvMerge(const char* outputPath, const WAVEFORMATEX* format, std::int64_t* framesOut,
                           const char* firstPath, std::int64_t firstStart, std::int64_t firstEnd,
                           const char* secondPath, std::int64_t secondStart, std::int64_t secondEnd,
                           std::int64_t mixStart, WVMERGEPROGRESS progress);

VXWAVECORE_API void wvCopyMemory(void* destination, const void* source, std::int64_t bytes);

// The engine's built-in filters by effect class identifier; 0 for any other.
enum FilterKind : int {
    FILTERKIND_NONE = 0,
    FILTERKIND_GRAPHIC_EQ = 11,
    FILTERKIND_RATE_SCALER = 18,
    FILTERKIND_TIME_SCALER = 19,
    FILTERKIND_LAST = 22,
};

VXWAVECORE_API FilterKind CheckInternalFilterKind(const GUID& classId);

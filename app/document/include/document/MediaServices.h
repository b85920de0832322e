// What the file-kind tests ask of the DSD library and of the engine's
// Windows Media and movie services. Neither exists on this platform yet, so
// each answers "not available" (and the callers treat the kinds that way).
#pragma once

#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>

struct DSD_INFO {
    int fileType;          // 0 DSF, 1 DSDIFF, 2 WSD
    int channels;
    DWORD sampleRate;      // DSD rate in Hz
    int bits;
    std::uint64_t samples; // per channel
    DWORD blockSize;
};

// 0 on success; nonzero (here always) when the file cannot be described.
int DSDInfo(LPCSTR path, DSD_INFO* info);
// Nonzero when the Windows Media runtime loads.
int wvIsWMAAvailable();
// Nonzero when the Windows Media file is protected.
int vdIsDRM(LPCSTR path, int noLog);
// Nonzero when the file's audio format was obtained.
int GetWaveInfoInMovieFile(WAVEFORMATEX* format, std::int64_t* frames, int* subtype, LPCSTR path);

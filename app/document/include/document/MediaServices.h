// What the file-kind tests and the import converters ask of the DSD library
// and of the engine's Windows Media and movie services. Neither exists on
// this platform yet, so each answers "not available" (and the callers treat
// the kinds that way).
#pragma once

#include "VxWaveCore/ChunkFile.h"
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
// Percent and context; returns 0 to stop.
using DsdProgressFunc = int (*)(int percent, void* context);
// Converts the whole DSD file into PCM samples written through file (open in
// its "data" chunk): 0 on success, -1 when progress stopped it, else a system
// error code (here always ERROR_NOT_SUPPORTED).
int DSDtoPCM(LPCSTR source, HFILE_D file, DsdProgressFunc progress, void* context, int rate, int bits,
             int layout64);
// Nonzero when the Windows Media runtime loads.
int wvIsWMAAvailable();
// Nonzero when the Windows Media file is protected.
int vdIsDRM(LPCSTR path, int noLog);
// Nonzero when the file's audio format was obtained.
int GetWaveInfoInMovieFile(WAVEFORMATEX* format, std::int64_t* frames, int* subtype, LPCSTR path);

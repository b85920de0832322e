// What the file-kind tests and the import converters ask of the DSD codec
// library (DSDInfo and its DSD_INFO come from it) and of the engine's Windows
// Media and movie services, in the shapes the callers use.
#pragma once

#include "VxDSD/DsdInfo.h"
#include "VxWaveCore/ChunkFile.h"
#include "VxWaveCore/MovieImport.h"
#include "VxWaveCore/WindowsMediaRuntime.h"
#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>

// The codec library's whole-file conversion through the engine's combined
// handle (open in its "data" chunk): 0 on success, -1 when progress stopped
// it, else a system error code. *clipped gets the samples clipped at full scale.
int DsdToPcmThroughHandle(LPCSTR source, HFILE_D file, DsdProgressFunc progress, void* context, int rate, int bits,
                          std::int64_t* clipped);
// Nonzero when the Windows Media file is protected.
int vdIsDRM(LPCSTR path, int noLog);
// Nonzero when the file's audio format was obtained.
int GetWaveInfoInMovieFile(WAVEFORMATEX* format, std::int64_t* frames, int* subtype, LPCSTR path);

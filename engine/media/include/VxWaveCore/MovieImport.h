// Whole-file imports of movie and Windows Media audio into wave files or the
// recording memory buffer, and the queries the open path asks first.
#pragma once

#include "VxWaveCore/Export.h"
#include "win32/mmreg.h"
#include "win32/types.h"

#include <cstdint>

class CQVTAudioMemoryBufferManager;

struct AUDIOSNIPETPROGRESSSTRUCT {
    std::int64_t llBytesDone;
    std::int64_t llTimeDone;
    std::int64_t llTotalTime;
};
// Leaving cancel non-zero stops the conversion; the value becomes its status.
using AUDIOSNIPETPROGRESSFUNC = void (*)(AUDIOSNIPETPROGRESSSTRUCT* progress, int& cancel);

// Outcome kinds of CreateWaveFileFromWmaFile.
enum : unsigned {
    WMAIMPORT_DONE = 0,
    WMAIMPORT_CANNOT_OPEN = 1,
    WMAIMPORT_CANNOT_CREATE = 2,
    WMAIMPORT_NO_MEMORY = 3,
    WMAIMPORT_READ_FAILED = 4,
    WMAIMPORT_WRITE_FAILED = 5,
};
// Status of CreateWaveFileFromMovieFile when a sample did not arrive in time.
constexpr int kMovieImportTimedOut = 3;

// 1 with the audio's PCM format and duration (100 ns); step lines go to the
// log file when one is named.
VXWAVECORE_API int GetWaveFormatInMovieFile(char* path, WAVEFORMATEX* format, std::int64_t* duration, char* logPath);
// 1 when the Windows Media file is protected.
VXWAVECORE_API int vdIsDRM(char* path, char* logPath);
// 1 when the stream opened and the output was created and written whole.
VXWAVECORE_API int CreateWaveFileFromMovieFile(const char* outputPath, const WAVEFORMATEX* target, char* moviePath,
                                               int* status, AUDIOSNIPETPROGRESSFUNC progress);
// 1 when the stream opened and the buffer took every block.
VXWAVECORE_API int PutAudioMemBufFromMovieFile(CQVTAudioMemoryBufferManager* buffer, const WAVEFORMATEX* target,
                                               char* moviePath, int* status, AUDIOSNIPETPROGRESSFUNC progress);
// 1 with the stored format of the first audio stream and its length in frames.
VXWAVECORE_API int GetWaveInfoInMovieFile(WAVEFORMATEX* format, std::int64_t* length, GUID* profile, char* path);
// 1 exactly for outcome 0.
VXWAVECORE_API int CreateWaveFileFromWmaFile(const char* outputPath, const WAVEFORMATEX* target, char* inputPath,
                                             int* status, AUDIOSNIPETPROGRESSFUNC progress, unsigned* kind,
                                             long* lastRead);

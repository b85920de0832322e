// The converters of Windows Media, movie and AAC/MP4/3GP audio. They run on
// the UI thread and reach their decoders through ImportMediaServices, whose
// defaults are the engine's and the media decoder library's entry points.
#pragma once

#include "win32/mmreg.h"
#include "win32/types.h"
#include "winui/WinUser.h"

#include <cstdint>
#include <string>

// What the Windows Media and movie decoders report as they go.
struct MovieDecodeProgress {
    std::int64_t bytesWritten;
    std::int64_t msWritten;
    std::int64_t msTotal;
};
// Sets status nonzero to stop the decode; the decoder copies it to its caller.
using MovieProgressFunc = void (*)(const MovieDecodeProgress& progress, int& status);
// Percent and context; returns 0 to stop.
using PercentProgressFunc = int (*)(int percent, void* context);

struct ImportMediaServices {
    int (*movieInfo)(WAVEFORMATEX* format, std::int64_t* frames, int* subtype, LPCSTR path);
    int (*fitsClassicWaveLimit)(LPCSTR path, int kind);
    // Nonzero on success; step 4: the reader stopped before the end.
    int (*wmaDecode)(LPCSTR target, const WAVEFORMATEX* format, LPCSTR source, int* status,
                     MovieProgressFunc progress, int* step, int* error);
    int (*movieDecode)(LPCSTR target, const WAVEFORMATEX* format, LPCSTR source, int* status,
                       MovieProgressFunc progress);
    // 0 on success, -1 for AAC it cannot decode, else another failure.
    int (*decode3gpp)(LPCSTR source, LPCSTR target, int channels, int rate, PercentProgressFunc progress,
                      void* context);
    // Free bytes of the work folder's drive above the disk margin.
    std::uint64_t (*workFolderFreeBytes)();
};
const ImportMediaServices& DefaultImportMediaServices();

// Windows Media audio or movie audio into a ".wav" work file, or ".qrw" when
// the PCM would pass the classic limits. Nonzero when done; on failure the
// status tells 0 (failed, also when the source's format cannot be read), 1
// (cancelled) or 3 (stopped on damaged data: the work file keeps what was
// written and the caller may open it).
int DecodeMovieOrWmaFile(LPCSTR source, std::string& workPath, int* status, HWND owner,
                         const ImportMediaServices& services = DefaultImportMediaServices());

// AAC, M4A, MP4, 3GP and 3G2 audio into a ".wav" work file. 0 when done, 1
// when failed or cancelled (the converter has then reported the failure).
int Decode3gpFile(LPCSTR source, std::string& workPath, int* status, HWND owner, bool showErrors,
                  std::string& errorText, const ImportMediaServices& services = DefaultImportMediaServices());

// The movie decoders' adapter: the wait dialog's progress with time, its
// cancel flag as the status, 2 when the work drive is full.
void MovieProgressCallback(const MovieDecodeProgress& progress, int& status);

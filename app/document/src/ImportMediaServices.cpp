#include "document/FileKinds.h"
#include "document/ImportMediaConverters.h"
#include "document/MediaServices.h"

#include "MediaDecode/MediaDecode.h"

#include "shell/DiskMargin.h"
#include "shell/WorkFolder.h"
#include "win32/files.h"

namespace {

// The converter's progress function of the decode now running; the engine
// hands its record by pointer.
MovieProgressFunc runningProgress = nullptr;

void ForwardProgress(AUDIOSNIPETPROGRESSSTRUCT* record, int& status)
{
    if (runningProgress)
        runningProgress(MovieDecodeProgress{record->llBytesDone, record->llTimeDone, record->llTotalTime}, status);
}

int WmaDecode(LPCSTR target, const WAVEFORMATEX* format, LPCSTR source, int* status, MovieProgressFunc progress,
              int* step, int* error)
{
    runningProgress = progress;
    unsigned kind = 0;
    long lastRead = 0;
    const int done = CreateWaveFileFromWmaFile(target, format, const_cast<char*>(source), status,
                                               progress ? ForwardProgress : nullptr, &kind, &lastRead);
    runningProgress = nullptr;
    if (step)
        *step = static_cast<int>(kind);
    if (error)
        *error = static_cast<int>(lastRead);
    return done;
}

int MovieDecode(LPCSTR target, const WAVEFORMATEX* format, LPCSTR source, int* status, MovieProgressFunc progress)
{
    runningProgress = progress;
    const int done = CreateWaveFileFromMovieFile(target, format, const_cast<char*>(source), status,
                                                 progress ? ForwardProgress : nullptr);
    runningProgress = nullptr;
    return done;
}

int FitsClassic(LPCSTR path, int kind)
{
    return FitsClassicWaveLimit(path, kind);
}

std::uint64_t WorkFolderFreeBytes()
{
    ULARGE_INTEGER free{};
    if (!GetDiskFreeSpaceExA(AppWorkFolder().Path().c_str(), &free, nullptr, nullptr))
        return 0;
    const double margin = DiskMarginBytes();
    const double bytes = static_cast<double>(free.QuadPart) - margin;
    return bytes > 0 ? static_cast<std::uint64_t>(bytes) : 0;
}

}  // namespace

const ImportMediaServices& DefaultImportMediaServices()
{
    static const ImportMediaServices services = {&GetWaveInfoInMovieFile, &FitsClassic,
                                                 &WmaDecode,              &MovieDecode,
                                                 &dec_3gpp, &WorkFolderFreeBytes};
    return services;
}

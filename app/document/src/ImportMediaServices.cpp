#include "document/FileKinds.h"
#include "document/ImportMediaConverters.h"
#include "document/MediaServices.h"

#include "shell/DiskMargin.h"
#include "shell/WorkFolder.h"
#include "win32/files.h"

namespace {

// Neither the engine's Windows Media and movie decoders nor the media decoder
// library exist on this platform yet: their entry points answer failure.
int WmaDecodeNotAvailable(LPCSTR, const WAVEFORMATEX*, LPCSTR, int*, MovieProgressFunc, int*, int*)
{
    return 0;
}

int MovieDecodeNotAvailable(LPCSTR, const WAVEFORMATEX*, LPCSTR, int*, MovieProgressFunc)
{
    return 0;
}

int Decode3gppNotAvailable(LPCSTR, LPCSTR, int, int, PercentProgressFunc, void*)
{
    return 1;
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
                                                 &WmaDecodeNotAvailable,  &MovieDecodeNotAvailable,
                                                 &Decode3gppNotAvailable, &WorkFolderFreeBytes};
    return services;
}

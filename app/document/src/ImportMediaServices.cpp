#include "document/FileKinds.h"
#include "document/ImportMediaConverters.h"
#include "document/MediaServices.h"

#include "MediaDecode/MediaDecode.h"

#include "shell/DiskMargin.h"
#include "shell/WorkFolder.h"
#include "win32/files.h"

namespace {

// The engine's Windows Media and movie decoders do not exist on this
// platform yet: their entry points answer failure.
int WmaDecodeNotAvailable(LPCSTR, const WAVEFORMATEX*, LPCSTR, int*, MovieProgressFunc, int*, int*)
{
    return 0;
}

int MovieDecodeNotAvailable(LPCSTR, const WAVEFORMATEX*, LPCSTR, int*, MovieProgressFunc)
{
    return 0;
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
                                                 &dec_3gpp, &WorkFolderFreeBytes};
    return services;
}

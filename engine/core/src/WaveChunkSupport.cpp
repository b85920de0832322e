#include "WaveChunkSupport.h"

#include <climits>

namespace wavechunks {

bool DescendWaveContainer(HFILE_D file, MMCKINFO_D* container, bool acceptRf64)
{
    const DWORD mode = ModeOf(file);
    if (mmioDescend_D(file, container, nullptr, 0) != 0)
        return false;
    const FOURCC id = container->ckid(mode);
    const bool known = id == FOURCC_RIFF || id == FOURCC_QRIF || (acceptRf64 && id == FOURCC_RF64);
    return known && container->fccType(mode) == kWave;
}

int ReportedSize(HFILE_D file, const MMCKINFO_D& chunk)
{
    const std::uint64_t size = chunk.cksize(ModeOf(file));
    return size > static_cast<std::uint64_t>(INT_MAX) ? -1 : static_cast<int>(size);
}

int ReadChunkInto(HFILE_D file, const MMCKINFO_D& chunk, QVTFILECHUNKINFO* out)
{
    if (!out)
        return 0;
    out->ckid = chunk.ckid(ModeOf(file));
    out->cksize = static_cast<DWORD>(chunk.cksize(ModeOf(file)));
    // A size the walk could not report was never handed to the caller, so no
    // buffer of that size exists.
    const int size = ReportedSize(file, chunk);
    if (size < 0 || (size > 0 && !out->pData))
        return 0;
    return mmioRead_D(file, out->pData, size) == size ? 1 : 0;
}

} // namespace wavechunks

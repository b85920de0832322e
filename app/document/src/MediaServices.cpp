#include "document/MediaServices.h"

#include "win32/errors.h"

int DsdToPcmThroughHandle(LPCSTR source, HFILE_D file, DsdProgressFunc progress, void* context, int rate, int bits,
                          std::int64_t* clipped)
{
    // The library writes through the system handle in the low 32 bits.
    return DSDtoPCMCountingClips(source, reinterpret_cast<void*>(static_cast<std::uintptr_t>(file)), progress, context,
                                 rate, bits, clipped);
}

int vdIsDRM(LPCSTR path, int)
{
    return vdIsDRM(const_cast<char*>(path), static_cast<char*>(nullptr));
}

int GetWaveInfoInMovieFile(WAVEFORMATEX* format, std::int64_t* frames, int*, LPCSTR path)
{
    return GetWaveInfoInMovieFile(format, frames, static_cast<GUID*>(nullptr), const_cast<char*>(path));
}

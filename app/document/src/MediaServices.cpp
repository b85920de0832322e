#include "document/MediaServices.h"

#include "win32/errors.h"

int DsdToPcmThroughHandle(LPCSTR source, HFILE_D file, DsdProgressFunc progress, void* context, int rate, int bits,
                          int layout64)
{
    // The library writes through the system handle in the low 32 bits.
    return DSDtoPCM(source, reinterpret_cast<void*>(static_cast<std::uintptr_t>(file)), progress, context, rate, bits,
                    layout64);
}

int wvIsWMAAvailable()
{
    return 0;
}

int vdIsDRM(LPCSTR, int)
{
    return 0;
}

int GetWaveInfoInMovieFile(WAVEFORMATEX*, std::int64_t*, int*, LPCSTR)
{
    return 0;
}

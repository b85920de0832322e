#include "document/MediaServices.h"

#include "win32/errors.h"

int DSDInfo(LPCSTR, DSD_INFO*)
{
    return -1;
}

int DSDtoPCM(LPCSTR, HFILE_D, DsdProgressFunc, void*, int, int, int)
{
    return ERROR_NOT_SUPPORTED;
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

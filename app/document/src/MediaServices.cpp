#include "document/MediaServices.h"

int DSDInfo(LPCSTR, DSD_INFO*)
{
    return -1;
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

// The guard asks the base layer for the free space of the file system that
// holds the configured path before every guarded write.
#include "VxWaveCore/FreeSpaceGuard.h"

#include <string>

#include "win32/files.h"

namespace {

int checkOn = 1;
std::string guardedPath;
double minimumFree = 0.0;

// Bytes available to the caller, or -1 when the query fails.
double FreeSpace()
{
    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    ULARGE_INTEGER totalFree{};
    if (!GetDiskFreeSpaceExA(guardedPath.c_str(), &available, &total, &totalFree))
        return -1.0;
    return static_cast<double>(available.u.HighPart) * 4294967296.0 + static_cast<double>(available.u.LowPart);
}

} // namespace

void CheckFreespace(int on)
{
    checkOn = on;
}

int GetCheckFreespace()
{
    return checkOn;
}

void HDRestCheckMmioInit(LPCSTR drivePath, double minimumFreeBytes)
{
    HDRestCheckMmioEnd();
    guardedPath = drivePath ? drivePath : "";
    minimumFree = minimumFreeBytes;
}

void HDRestCheckMmioEnd()
{
    minimumFree = 0.0;
    guardedPath.clear();
    guardedPath.shrink_to_fit();
}

int HDRestCheckHasRoom()
{
    // Without a minimum nothing can be refused, so the query is saved.
    if (checkOn && minimumFree > 0.0) {
        const double free = FreeSpace();
        if (free != -1.0 && free < minimumFree)
            return 0;
    }
    return 1;
}

LONG HDRestCheckMmioWrite(HMMIO mmio, const char* buffer, LONG count)
{
    if (!HDRestCheckHasRoom())
        return -1;
    return mmioWrite(mmio, buffer, count);
}

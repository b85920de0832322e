// Free space of the mounted file system that holds a path.
#include "PosixError.h"
#include "win32/errors.h"
#include "win32/files.h"

#include <cerrno>
#include <string>
#include <sys/statvfs.h>

namespace {

std::string ParentOf(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// statvfs of the path, or of its nearest existing parent folder when the path
// does not exist yet (a file about to be written, a folder about to be made).
bool StatNearest(LPCSTR path, struct statvfs& info)
{
    std::string probe = path && *path ? winbase::NativePath(path) : ".";
    for (;;) {
        if (::statvfs(probe.c_str(), &info) == 0)
            return true;
        if ((errno != ENOENT && errno != ENOTDIR) || probe == "." || probe == "/")
            return winbase::FailFromErrno();
        probe = ParentOf(probe);
    }
}

DWORD Clamp32(unsigned long long value)
{
    return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(value);
}

} // namespace

BOOL GetDiskFreeSpaceExA(LPCSTR path, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree)
{
    struct statvfs info;
    if (!StatNearest(path, info))
        return FALSE;
    const unsigned long long unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    if (freeToCaller)
        freeToCaller->QuadPart = static_cast<ULONGLONG>(info.f_bavail) * unit;
    if (total)
        total->QuadPart = static_cast<ULONGLONG>(info.f_blocks) * unit;
    if (totalFree)
        totalFree->QuadPart = static_cast<ULONGLONG>(info.f_bfree) * unit;
    return TRUE;
}

BOOL GetDiskFreeSpaceA(LPCSTR path, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector, LPDWORD freeClusters,
                       LPDWORD totalClusters)
{
    struct statvfs info;
    if (!StatNearest(path, info))
        return FALSE;
    const unsigned long long unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    // A cluster is one file-system block, told as 512-byte sectors when it divides evenly.
    const bool sectored = unit >= 512 && unit % 512 == 0;
    if (bytesPerSector)
        *bytesPerSector = sectored ? 512u : Clamp32(unit ? unit : 512);
    if (sectorsPerCluster)
        *sectorsPerCluster = sectored ? Clamp32(unit / 512) : 1u;
    if (freeClusters)
        *freeClusters = Clamp32(info.f_bavail);
    if (totalClusters)
        *totalClusters = Clamp32(info.f_blocks);
    return TRUE;
}

#include "playback/WorkDriveSpace.h"

#include "shell/WorkFolder.h"
#include "win32/files.h"

#include <atomic>
#include <limits>

namespace {

std::int64_t FileSystemFreeBytes()
{
    ULARGE_INTEGER free{};
    const std::string folder = AppWorkFolder().Path();
    if (!GetDiskFreeSpaceExA(folder.empty() ? "." : folder.c_str(), &free, nullptr, nullptr))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(free.QuadPart);
}

std::atomic<WorkDriveFreeBytesFunction> g_query{nullptr};

} // namespace

std::int64_t WorkDriveFreeBytes()
{
    const WorkDriveFreeBytesFunction query = g_query.load();
    return query ? query() : FileSystemFreeBytes();
}

WorkDriveFreeBytesFunction SetWorkDriveFreeBytesFunction(WorkDriveFreeBytesFunction function)
{
    return g_query.exchange(function);
}

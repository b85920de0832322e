// End of file, flushing and times of open files.
#include "FileObject.h"
#include "PosixError.h"
#include "win32/errors.h"
#include "win32/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 100 ns intervals from 1601-01-01 to 1970-01-01.
constexpr std::uint64_t kUnixEpochAsFileTime = 116444736000000000ull;

FILETIME ToFileTime(std::int64_t seconds, std::int64_t nanoseconds)
{
    const std::uint64_t ticks =
        kUnixEpochAsFileTime + static_cast<std::uint64_t>(seconds * 10000000 + nanoseconds / 100);
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

std::shared_ptr<winbase::FileObject> WritableFile(HANDLE file)
{
    auto object = winbase::FindFile(file);
    if (object && !object->canWrite()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return object;
}

} // namespace

BOOL SetEndOfFile(HANDLE file)
{
    auto object = WritableFile(file);
    std::int64_t position;
    if (!object || !object->tell(position))
        return FALSE;
    if (::ftruncate(object->fd(), position) != 0)
        return winbase::FailFromErrno();
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file)
{
    auto object = WritableFile(file);
    if (!object)
        return FALSE;
    if (::fsync(object->fd()) != 0)
        return winbase::FailFromErrno();
    return TRUE;
}

BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite)
{
    auto object = winbase::FindFile(file);
    if (!object)
        return FALSE;
    struct statx info;
    if (::statx(object->fd(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return winbase::FailFromErrno();
    // Without a birth time from the file system the last write stands in for creation.
    const struct statx_timestamp& born = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    if (creation)
        *creation = ToFileTime(born.tv_sec, born.tv_nsec);
    if (lastAccess)
        *lastAccess = ToFileTime(info.stx_atime.tv_sec, info.stx_atime.tv_nsec);
    if (lastWrite)
        *lastWrite = ToFileTime(info.stx_mtime.tv_sec, info.stx_mtime.tv_nsec);
    return TRUE;
}

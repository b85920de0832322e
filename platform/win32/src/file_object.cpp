#include "FileObject.h"

#include "PosixError.h"
#include "win32/errors.h"
#include "win32/files.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace winbase {
namespace {

// One system call moves at most this much; larger requests loop.
constexpr std::uint64_t kMaxChunk = 0x40000000;

} // namespace

FileObject::~FileObject()
{
    ::close(fd_);
}

bool FileObject::read(void* buffer, std::uint64_t count, std::uint64_t& done)
{
    done = 0;
    if (!canRead_) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    auto* bytes = static_cast<char*>(buffer);
    while (done < count) {
        const std::uint64_t piece = count - done < kMaxChunk ? count - done : kMaxChunk;
        const ssize_t got = ::read(fd_, bytes + done, piece);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FailFromErrno();
        }
        if (got == 0)
            break;
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool FileObject::readAt(std::int64_t offset, void* buffer, std::uint64_t count, std::uint64_t& done)
{
    done = 0;
    if (!canRead_) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (offset < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return false;
    }
    auto* bytes = static_cast<char*>(buffer);
    while (done < count) {
        const std::uint64_t piece = count - done < kMaxChunk ? count - done : kMaxChunk;
        const ssize_t got = ::pread(fd_, bytes + done, piece, static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return FailFromErrno();
        }
        if (got == 0)
            break;
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool FileObject::write(const void* buffer, std::uint64_t count, std::uint64_t& done)
{
    done = 0;
    if (!canWrite_) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    const auto* bytes = static_cast<const char*>(buffer);
    while (done < count) {
        const std::uint64_t piece = count - done < kMaxChunk ? count - done : kMaxChunk;
        const ssize_t put = ::write(fd_, bytes + done, piece);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return FailFromErrno();
        }
        if (put == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        done += static_cast<std::uint64_t>(put);
    }
    return true;
}

bool FileObject::tell(std::int64_t& position)
{
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0)
        return FailFromErrno();
    position = at;
    return true;
}

bool FileObject::size(std::int64_t& bytes)
{
    struct stat info;
    if (::fstat(fd_, &info) != 0)
        return FailFromErrno();
    bytes = info.st_size;
    return true;
}

bool FileObject::resolve(std::int64_t distance, DWORD method, std::int64_t& target)
{
    std::int64_t base = 0;
    switch (method) {
    case FILE_BEGIN:
        break;
    case FILE_CURRENT:
        if (!tell(base))
            return false;
        break;
    case FILE_END:
        if (!size(base))
            return false;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (__builtin_add_overflow(base, distance, &target)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return false;
    }
    return true;
}

bool FileObject::seek(std::int64_t distance, DWORD method, std::int64_t& position)
{
    std::int64_t target;
    if (!resolve(distance, method, target))
        return false;
    const off_t at = ::lseek(fd_, target, SEEK_SET);
    if (at < 0)
        return FailFromErrno();
    position = at;
    return true;
}

std::shared_ptr<FileObject> FindFile(HANDLE handle)
{
    return FindObject<FileObject>(handle);
}

} // namespace winbase

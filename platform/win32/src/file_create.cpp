// CreateFileA. Share modes are accepted but not enforced: Linux has no
// mandatory share modes, so another opener is never refused.
#include "FileObject.h"
#include "PosixError.h"
#include "win32/errors.h"
#include "win32/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens with creation allowed and tells whether the file was there before.
// The exclusive attempt first makes "existed" exact even against a racing
// creator or deleter.
int OpenOrCreate(const std::string& path, int flags, int existingFlags, mode_t perms, bool& existed)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, perms);
        if (fd >= 0) {
            existed = false;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
        fd = ::open(path.c_str(), flags | existingFlags);
        if (fd >= 0) {
            existed = true;
            return fd;
        }
        if (errno != ENOENT)
            return -1;
    }
    return -1;
}

int AccessFlags(bool canRead, bool canWrite, bool creates)
{
    if (canRead && canWrite)
        return O_RDWR;
    if (canWrite)
        return O_WRONLY;
    // No access asked: a path descriptor needs no read permission, but it cannot create.
    return canRead || creates ? O_RDONLY : O_PATH;
}

} // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security, DWORD disposition,
                   DWORD flagsAndAttributes, HANDLE templateFile)
{
    (void)share;
    (void)security;
    (void)templateFile;
    if (path == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    const std::string native = winbase::NativePath(path);
    const bool canRead = (access & GENERIC_READ) != 0;
    const bool canWrite = (access & GENERIC_WRITE) != 0;
    const bool creates = disposition == CREATE_NEW || disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    int flags = AccessFlags(canRead, canWrite, creates) | O_CLOEXEC;
    if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH)
        flags |= O_DSYNC;
    const mode_t perms = (flagsAndAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;

    int fd = -1;
    bool existed = false;
    switch (disposition) {
    case CREATE_NEW:
        fd = ::open(native.c_str(), flags | O_CREAT | O_EXCL, perms);
        break;
    case CREATE_ALWAYS:
        fd = OpenOrCreate(native, flags, O_TRUNC, perms, existed);
        break;
    case OPEN_ALWAYS:
        fd = OpenOrCreate(native, flags, 0, perms, existed);
        break;
    case OPEN_EXISTING:
        fd = ::open(native.c_str(), flags);
        break;
    case TRUNCATE_EXISTING:
        if (!canWrite) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return INVALID_HANDLE_VALUE;
        }
        fd = ::open(native.c_str(), flags | O_TRUNC);
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    if (fd < 0) {
        winbase::FailFromErrnoForPath(native);
        return INVALID_HANDLE_VALUE;
    }

    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    if (canRead && (flagsAndAttributes & FILE_FLAG_SEQUENTIAL_SCAN))
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    else if (flagsAndAttributes & FILE_FLAG_RANDOM_ACCESS)
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);

    HANDLE handle = winbase::AddHandle(std::make_shared<winbase::FileObject>(fd, canRead, canWrite));
    if (handle == nullptr)
        return INVALID_HANDLE_VALUE;
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

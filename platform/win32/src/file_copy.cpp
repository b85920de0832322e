#include "FileCopy.h"

#include "PosixError.h"
#include "win32/errors.h"
#include "win32/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace winbase {
namespace {

bool CopyBytesByReadWrite(int in, int out)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return FailFromErrno();
        if (got == 0)
            return true;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                if (put == 0)
                    errno = ENOSPC;
                return FailFromErrno();
            }
            done += put;
        }
    }
}

bool CopyBytes(int in, int out)
{
    bool copiedAny = false;
    for (;;) {
        const ssize_t moved = ::copy_file_range(in, nullptr, out, nullptr, 1 << 30, 0);
        if (moved > 0) {
            copiedAny = true;
            continue;
        }
        if (moved == 0)
            return true;
        if (errno == EINTR)
            continue;
        // Not offered between these file systems: the plain loop carries on from here.
        if (!copiedAny && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            return CopyBytesByReadWrite(in, out);
        return FailFromErrno();
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

} // namespace

bool CopyFileData(const std::string& from, const std::string& to, bool failIfExists)
{
    Descriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return FailFromErrnoForPath(from);
    struct stat source;
    if (::fstat(in.get(), &source) != 0)
        return FailFromErrno();
    if (S_ISDIR(source.st_mode)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }

    const int createFlags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
    Descriptor out(::open(to.c_str(), createFlags, 0600));
    if (out.get() < 0) {
        if (errno == EEXIST) {
            SetLastError(ERROR_FILE_EXISTS);
            return false;
        }
        return FailFromErrnoForPath(to);
    }
    struct stat target;
    if (::fstat(out.get(), &target) != 0)
        return FailFromErrno();
    // Copying a file onto itself would truncate the only copy of its data.
    if (target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return false;
    }

    const struct timespec times[2] = {source.st_atim, source.st_mtim};
    bool ok = true;
    if (::ftruncate(out.get(), 0) != 0)
        ok = FailFromErrno();
    else if (!CopyBytes(in.get(), out.get()))
        ok = false;
    else if (::fchmod(out.get(), source.st_mode & 07777) != 0 || ::futimens(out.get(), times) != 0)
        ok = FailFromErrno();
    if (::close(out.release()) != 0 && ok)
        ok = FailFromErrno();
    if (!ok) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

} // namespace winbase

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists)
{
    if (from == nullptr || to == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return winbase::CopyFileData(winbase::NativePath(from), winbase::NativePath(to), failIfExists != FALSE) ? TRUE
                                                                                                          : FALSE;
}

#include "IniFile.h"

#include "PosixError.h"
#include "win32/errors.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winbase {
namespace {

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// A settings file reached through a symbolic link is replaced where it lives.
std::string ResolveTarget(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

int CreateTempNextTo(const std::string& target, std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "." + leaf + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

} // namespace

std::mutex& ProfileMutex()
{
    static auto* mutex = new std::mutex; // never destroyed: threads may outlive static destructors
    return *mutex;
}

bool LoadIni(const std::string& path, IniDocument& document)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        document = IniDocument::Parse({});
        if (errno == ENOENT || errno == ENOTDIR) {
            FailFromErrnoForPath(path);
            return true;
        }
        return FailFromErrno();
    }
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            FailFromErrno();
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    document = IniDocument::Parse(bytes);
    return true;
}

bool SaveIni(const std::string& path, const IniDocument& document)
{
    const std::string target = ResolveTarget(path);
    std::string tempPath;
    const int fd = CreateTempNextTo(target, tempPath);
    if (fd < 0)
        return FailFromErrnoForPath(tempPath);
    struct stat existing;
    bool ok = WriteAll(fd, document.Serialize());
    if (ok && ::stat(target.c_str(), &existing) == 0)
        ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    if (!ok)
        FailFromErrno();
    if (::close(fd) != 0 && ok)
        ok = FailFromErrno();
    if (ok && ::rename(tempPath.c_str(), target.c_str()) != 0)
        ok = FailFromErrno();
    if (!ok)
        ::unlink(tempPath.c_str());
    return ok;
}

} // namespace winbase

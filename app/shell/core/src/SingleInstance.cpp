#include "shell/SingleInstance.h"

#include "shell/RuntimeFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceMutex::~SingleInstanceMutex()
{
    Release();
}

void SingleInstanceMutex::Release()
{
    // The file stays: removing it could let a starting instance lock a file
    // that no longer has the name.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

BOOL AcquireSingleInstanceMutex(SingleInstanceMutex& holder, LPCSTR name)
{
    holder.Release();
    const std::string folder = PrivateRuntimeFolder();
    if (folder.empty() || name == nullptr || *name == '\0')
        return TRUE;
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return TRUE;
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0 || !IsOwnRegularFile(fd)) {
        ::close(fd);
        return TRUE;
    }
    holder.fd_ = fd;
    return FALSE;
}

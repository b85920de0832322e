// Operations on paths: delete, move, attributes and folders.
#include "FileCopy.h"
#include "PosixError.h"
#include "win32/errors.h"
#include "win32/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ValidPath(LPCSTR path)
{
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// Moves a file that lives on another file system: copy, then drop the source.
BOOL MoveAcrossFileSystems(const std::string& from, const std::string& to)
{
    struct stat info;
    if (::lstat(from.c_str(), &info) != 0)
        return winbase::FailFromErrnoForPath(from);
    if (!S_ISREG(info.st_mode)) {
        SetLastError(ERROR_NOT_SAME_DEVICE);
        return FALSE;
    }
    if (!winbase::CopyFileData(from, to, true))
        return FALSE;
    if (::unlink(from.c_str()) != 0) {
        winbase::FailFromErrno();
        ::unlink(to.c_str());
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL DeleteFileA(LPCSTR path)
{
    if (!ValidPath(path))
        return FALSE;
    const std::string native = winbase::NativePath(path);
    if (::unlink(native.c_str()) != 0)
        return winbase::FailFromErrnoForPath(native);
    return TRUE;
}

BOOL MoveFileA(LPCSTR from, LPCSTR to)
{
    if (!ValidPath(from) || !ValidPath(to))
        return FALSE;
    const std::string source = winbase::NativePath(from);
    const std::string target = winbase::NativePath(to);
    // Windows never replaces an existing target here.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return TRUE;
    switch (errno) {
    case EEXIST:
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    case EXDEV:
        return MoveAcrossFileSystems(source, target);
    case EINVAL: {
        // File systems without no-replace renames: test first, then rename.
        struct stat info;
        if (::lstat(target.c_str(), &info) == 0) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        if (::rename(source.c_str(), target.c_str()) == 0)
            return TRUE;
        if (errno == EXDEV)
            return MoveAcrossFileSystems(source, target);
        return winbase::FailFromErrnoForPath(source);
    }
    default:
        return winbase::FailFromErrnoForPath(source);
    }
}

DWORD GetFileAttributesA(LPCSTR path)
{
    if (!ValidPath(path))
        return INVALID_FILE_ATTRIBUTES;
    const std::string native = winbase::NativePath(path);
    struct stat info;
    if (::stat(native.c_str(), &info) != 0) {
        winbase::FailFromErrnoForPath(native);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    if (S_ISDIR(info.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if ((info.st_mode & 0222) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    const std::size_t slash = native.find_last_of('/');
    const std::string leaf = slash == std::string::npos ? native : native.substr(slash + 1);
    if (leaf.size() > 1 && leaf[0] == '.' && leaf != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectoryA(LPCSTR path, SECURITY_ATTRIBUTES* security)
{
    (void)security;
    if (!ValidPath(path))
        return FALSE;
    const std::string native = winbase::NativePath(path);
    if (::mkdir(native.c_str(), 0777) == 0)
        return TRUE;
    if (errno == EEXIST) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (errno == ENOENT) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return winbase::FailFromErrno();
}

BOOL RemoveDirectoryA(LPCSTR path)
{
    if (!ValidPath(path))
        return FALSE;
    const std::string native = winbase::NativePath(path);
    if (::rmdir(native.c_str()) == 0)
        return TRUE;
    if (errno == ENOTDIR) {
        SetLastError(ERROR_DIRECTORY);
        return FALSE;
    }
    return winbase::FailFromErrnoForPath(native);
}

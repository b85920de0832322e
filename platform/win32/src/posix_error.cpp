#include "PosixError.h"

#include "win32/errors.h"

#include <cerrno>
#include <sys/stat.h>

namespace winbase {

bool FailFromErrno()
{
    SetLastError(Win32ErrorFromErrno(errno));
    return false;
}

bool FailFromErrnoForPath(const std::string& path)
{
    const int err = errno;
    if (err != ENOENT) {
        SetLastError(Win32ErrorFromErrno(err));
        return false;
    }
    const std::size_t slash = path.find_last_of('/');
    bool folderExists = true;
    if (slash != std::string::npos && slash != 0) {
        struct stat info;
        folderExists = ::stat(path.substr(0, slash).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }
    SetLastError(folderExists && !path.empty() ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
    return false;
}

std::string NativePath(LPCSTR path)
{
    std::string result = path ? path : "";
    if (!result.empty() && result[0] != '/')
        for (char& c : result)
            if (c == '\\')
                c = '/';
    return result;
}

} // namespace winbase

// The temp folder and temp file names.
#include "PosixError.h"
#include "win32/errors.h"
#include "win32/files.h"
#include "win32/timeapi.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string TempFolder()
{
    const char* fromEnvironment = std::getenv("TMPDIR");
    std::string folder = fromEnvironment && *fromEnvironment ? fromEnvironment : "/tmp";
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

std::string TempName(const std::string& folder, const std::string& prefix, UINT number)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%X", number & 0xFFFFu);
    std::string name = folder;
    if (!name.empty() && name.back() != '/')
        name += '/';
    return name + prefix + digits + ".tmp";
}

} // namespace

DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer)
{
    const std::string folder = TempFolder();
    const auto length = static_cast<DWORD>(folder.size());
    if (buffer == nullptr || bufferLength <= length)
        return length + 1; // the size needed, terminator included
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    return length;
}

UINT GetTempFileNameA(LPCSTR dir, LPCSTR prefix, UINT unique, LPSTR tempFileName)
{
    if (dir == nullptr || tempFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::string folder = winbase::NativePath(dir);
    const std::string shortPrefix = std::string(prefix ? prefix : "").substr(0, 3);
    // The longest name: prefix, four digits and ".tmp", after a separator.
    if (folder.size() + 1 + shortPrefix.size() + 4 + 4 >= MAX_PATH) {
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return 0;
    }
    if (unique != 0) {
        const std::string name = TempName(folder, shortPrefix, unique);
        std::memcpy(tempFileName, name.c_str(), name.size() + 1);
        return unique;
    }
    // Start somewhere time-dependent and walk the 65535 numbers until one is free.
    UINT number = (GetTickCount() ^ static_cast<UINT>(::getpid())) & 0xFFFFu;
    for (int tried = 0; tried < 0xFFFF; ++tried) {
        number = number % 0xFFFFu + 1;
        const std::string name = TempName(folder, shortPrefix, number);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            std::memcpy(tempFileName, name.c_str(), name.size() + 1);
            return number;
        }
        if (errno != EEXIST) {
            winbase::FailFromErrnoForPath(name);
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

#include "shell/WorkFolderCheck.h"

#include "shell/WorkFolder.h"
#include "win32/errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The errno a code of the base layer stands for, or 0.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
        return ENOMEM;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_SHARING_VIOLATION:
        return EBUSY;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    default:
        return 0;
    }
}

} // namespace

std::string SystemErrorText(DWORD error)
{
    if (const int err = ErrnoOf(error)) {
        char buffer[256];
        return ::strerror_r(err, buffer, sizeof buffer); // GNU form: returns the text
    }
    char text[32];
    std::snprintf(text, sizeof text, "Error %u", error);
    return text;
}

void CheckWorkFolder(WorkFolder& workFolder, LPSTR path, bool offerRetry, WorkFolderPrompt& prompt)
{
    const DWORD error = workFolder.Set(path);
    if (error == ERROR_SUCCESS)
        return;
    std::string text = error == ERROR_ACCESS_DENIED
                           ? prompt.LoadText(kIdsNoWritePermission)
                           : prompt.LoadText(kIdsTempFolderFailed) + "\n\n" + SystemErrorText(error);
    if (!offerRetry) {
        prompt.ShowOk(text);
        return;
    }
    text += "\n\n" + prompt.LoadText(kIdsReselectTempFolder);
    if (prompt.AskYesNo(text))
        prompt.OpenFolderOptions();
}

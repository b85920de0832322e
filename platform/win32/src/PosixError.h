// Last-error helpers for failed POSIX calls.
#pragma once

#include "win32/types.h"

#include <string>

namespace winbase {

// Sets the last error from errno; always returns false so callers can
// `return FailFromErrno();`.
bool FailFromErrno();

// As FailFromErrno, but a missing path gives ERROR_PATH_NOT_FOUND when its
// folder is missing too and ERROR_FILE_NOT_FOUND when only the leaf is.
bool FailFromErrnoForPath(const std::string& path);

// A caller's path in POSIX form: backslashes of a relative path become '/'.
std::string NativePath(LPCSTR path);

} // namespace winbase

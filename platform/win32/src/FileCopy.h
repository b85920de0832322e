// Copying a file's bytes, permissions and times (CopyFileA, and MoveFileA
// across file systems).
#pragma once

#include <string>

namespace winbase {

// Paths are native. False with the last error set on failure; a destination
// made or truncated by a failed copy is removed.
bool CopyFileData(const std::string& from, const std::string& to, bool failIfExists);

} // namespace winbase

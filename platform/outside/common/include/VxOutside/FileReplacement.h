// Rewriting a file whole: the new contents go into a file beside it, which
// replaces it only when everything was written, so a failure leaves the file
// as it was.
#pragma once

#include <cstdio>
#include <functional>

namespace vxoutside {

// write fills the new file (open for writing at its start) and returns false
// on failure. The new file keeps the old one's permissions. True when path
// now holds what write wrote.
bool ReplaceFileContents(const char* path, const std::function<bool(std::FILE* out)>& write);

// The same for a writer that needs a path: write makes the file at the
// temporary path (which exists, empty) and returns false on failure.
bool ReplaceFileByPath(const char* path, const std::function<bool(const char* temporaryPath)>& write);

// Copies count bytes (all that remain when count is negative) from in to out;
// false on a read or write error or when in ends early.
bool CopyBytes(std::FILE* in, std::FILE* out, long long count);

}  // namespace vxoutside

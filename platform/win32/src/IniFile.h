// Loading and saving INI files for the profile calls.
#pragma once

#include "IniDocument.h"

#include <mutex>
#include <string>

namespace winbase {

// Held by every profile call, so calls from several threads never interleave
// a read and a rewrite of the same file.
std::mutex& ProfileMutex();

// The document of a file; a missing file gives an empty document with
// ERROR_FILE_NOT_FOUND set. False on any other read error.
bool LoadIni(const std::string& path, IniDocument& document);

// Writes a temp file next to the target and renames it over, so a crash
// leaves either the old file or the new one. False (last error set) on failure.
bool SaveIni(const std::string& path, const IniDocument& document);

} // namespace winbase

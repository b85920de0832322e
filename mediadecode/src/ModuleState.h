// What the library keeps for the whole process: the folder it was loaded
// from (converters are loaded only from there) and the lock of the FLV family.
#pragma once

#include <mutex>
#include <string>

// The library file's folder with a trailing '/'.
const std::string& ModuleFolder();
std::mutex& LibraryLock();

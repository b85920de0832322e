// What a plug-in file is, from its header and its name.
#pragma once

#include <string>

// A 32-bit x86 ELF module: a candidate for the bridge, never loaded in process.
bool IsModule32Bit(const std::string& path);
// The folder of a path with its trailing '/'; empty without one.
std::string FolderOf(const std::string& path);
// The file name without its extension.
std::string ModuleNameOf(const std::string& path);

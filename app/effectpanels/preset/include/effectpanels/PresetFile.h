// Whole-file reads and safe replacement of a file, for the presets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// False when the file cannot be opened or read.
bool ReadPresetBytes(const std::string& path, std::vector<std::uint8_t>* bytes);
// Writes beside the target and renames over it only once every byte is on
// disk, so a failed save leaves the old file (or none) and no partial one.
bool ReplacePresetFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

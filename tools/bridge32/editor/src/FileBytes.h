// Whole files in and out for the bank and program files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bridge {

// False when the file cannot be opened or read, or is larger than any bank
// this process could hold.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);
// Writes beside path and renames over it, so a failed write never leaves a
// cut file where the user's was.
bool ReplaceFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace bridge

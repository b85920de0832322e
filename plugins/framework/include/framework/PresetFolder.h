// The per-user preset folder of the effect plug-ins and the folder functions
// beneath it. Folder texts end in a separator or are empty.
#pragma once

#include <cstddef>
#include <cstdint>

namespace framework {

constexpr std::size_t kFolderTextSize = 260;  // capacity of every folder text, terminator included

// Error codes reported by CreateFolderTree.
constexpr int32_t kErrorPathNotFound = 3;
constexpr int32_t kErrorAccessDenied = 5;
constexpr int32_t kErrorAlreadyExists = 183;

// Resolves "<app data>/Brannox/EFX/" (created when missing) and the legacy
// "<app data>/Brannox/QVT10/EFX/" (only searched). The per-user application
// data folder is $XDG_CONFIG_HOME when absolute, else ~/.config.
void GetPresetFolder();
const char* PresetFolderPath();
const char* LegacyPresetFolderPath();

// Creates the folder and every missing parent; an existing folder counts as
// success. Returns nonzero on success, else 0 with the error code in error.
int32_t CreateFolderTree(const char* path, int32_t* error);

// Joins folder and name into out (kFolderTextSize bytes); false when the
// result would not fit.
bool ComposePath(char* out, const char* folder, const char* name);

}  // namespace framework

// Restoration presets between a file and chain 0 of the plug-in host.
#pragma once

#include "effectpanels/RestorationPreset.h"

#include <array>
#include <functional>
#include <string>

enum class ChainPresetResult {
    Ok,
    CannotWrite,  // "Failed to save file"
    CannotOpen,   // "Failed to load data."
    Incompatible, // "File incompatible"
    FileError,    // "Failed to load data."
};

// The choices (0..3, or kNoSelection) and each chosen, loaded effect's state.
RestorationPreset CaptureChainPreset(const std::array<int, kRestorationSlots>& choices);
ChainPresetResult SaveChainPreset(const std::string& path, const std::array<int, kRestorationSlots>& choices);
// Reads the file; once its choices are whole, `choose(position, effect)` is
// called for each pair whose slot byte is below 4 (the window shows the
// choice and loads the effect), then each state record read is given to its
// position. A file that stops early keeps what was applied before.
ChainPresetResult LoadChainPreset(const std::string& path, const std::function<void(int, int)>& choose);

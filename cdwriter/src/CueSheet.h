// The binary cue sheet of SEND CUE SHEET: 8-byte entries CTL/ADR, TNO, INDEX,
// DATA FORM, SCMS, MIN, SEC, FRAME, built with BCD numbers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace vxcdr {

class CueCompiler;

using CueSheetEntry = std::array<std::uint8_t, 8>;

std::vector<CueSheetEntry> BuildCueSheet(const CueCompiler& compiled, int leadInStart);

// The absolute frame of an entry's BCD time.
int EntryFrames(const CueSheetEntry& entry);

} // namespace vxcdr

// Readers of what a drive returns; each checks the answer's own length
// fields against the bytes actually returned.
#pragma once

#include <cstdint>

namespace vxcdr {

struct SenseFields {
    int key = 0, asc = 0, ascq = 0;
};

// Fixed (70h/71h) or descriptor (72h/73h) sense data; fields beyond the
// returned or the announced length read as 0.
SenseFields ReadSense(const std::uint8_t* sense, int returned);

// MODE SENSE(10) data: the page's offset (8 + block descriptor length) when
// a page header lies inside the returned bytes, else 0.
int ModePageOffset(const std::uint8_t* data, int returned);

// READ TOC format 5: the bytes of whole packs after the 4-byte header.
int CdTextPackBytes(const std::uint8_t* answer, int returned);

// READ DISC INFORMATION: true for an empty disc, with its lead-in start in frames.
bool ReadBlankDisc(const std::uint8_t* info, int returned, int& leadInStart);

} // namespace vxcdr

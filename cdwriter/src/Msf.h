// Disc addresses: 75 frames a second, 60 seconds a minute; an LBA is the
// absolute frame count less the 150 frames of the first pre-gap.
#pragma once

#include <cstdint>

namespace vxcdr {

constexpr int kFramesPerSecond = 75;
constexpr int kFramesPerMinute = 4500;
constexpr int kSectorBytes = 2352;
constexpr int kSubcodeBytes = 96;

std::uint8_t ToBcd(int value);
int FromBcd(std::uint8_t bcd);
// Writes a frame count as three bytes minutes, seconds, frames (binary or BCD).
void FramesToMsf(int frames, std::uint8_t* out, bool bcd);
int MsfToFrames(int minutes, int seconds, int frames);

} // namespace vxcdr

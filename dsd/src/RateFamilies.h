// Which base rate (44100 or 48000) a sample rate is a power-of-two multiple of.
#pragma once

namespace vxdsd {

// True when rate is base x 2^k for k = 0..maxShift.
bool IsMultipleOf(int rate, int base, int maxShift);
// 48000 when rate is 48000 x 2^k (k = 0..maxShift), else 44100 (44100 is
// tested first; any other rate counts as 44100).
int FamilyBase(int rate, int maxShift);

} // namespace vxdsd

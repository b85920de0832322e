// One-bit samples to floats, and floats to little-endian integer PCM.
#pragma once

#include <cstddef>

namespace vxdsd {

// Eight floats per byte, +1.0 for a 1 bit and -1.0 for a 0 bit, in time order.
void UnpackDsd(const unsigned char* bytes, std::size_t count, bool lsbFirst, float* out);

// Clips to [-1, 1] and writes count samples of the given width, `stride`
// bytes apart. Widths other than 16, 24 and 32 are written in the 8-bit form.
// Returns how many samples lay beyond full scale.
std::size_t PackPcm(const float* in, std::size_t count, int bits, unsigned char* out, std::size_t stride);

} // namespace vxdsd

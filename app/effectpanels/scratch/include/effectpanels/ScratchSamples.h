// Sample conversions of the scratch filter: the render's 32-bit-scale floats
// in, the result's integer PCM bytes out.
#pragma once

#include <cstddef>
#include <cstdint>

// A render value (32-bit integer scale) as -1..1.
float ScratchInputSample(float v);
// One result value, limited to -1..1 and truncated, as `bits`-bit little-endian
// PCM (8 unsigned; 16, 24; any other width as 32) into out; returns the bytes written.
std::size_t WriteScratchSample(float v, int bits, std::uint8_t* out);

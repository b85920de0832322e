// Whole-buffer loops between float planes and one driver channel's buffer,
// one per sample layout, chosen once per buffer: no branch or call per
// sample, so the compiler vectorises them.
#pragma once

#include <cstdint>

namespace asiokernels {

// The layout of one driver sample.
enum class Layout {
    Int16,
    Int24,
    Int32,   // also the 16-, 18-, 20- and 24-bit values in 32-bit containers
    Float32,
    Float64,
};

struct IntegerRange {
    double scale;
    double low;
    double high;
};

// Values of full scale 1.0 times the scale, truncated toward zero and held
// inside the range (NaN gives the low end), to the buffer; big-endian
// buffers get the bytes reversed.
void StoreIntegers(const float* values, int n, const IntegerRange& range, Layout layout, bool bigEndian, void* to);
void StoreFloats(const float* values, int n, Layout layout, bool bigEndian, void* to);

// One driver channel to a plane of full scale 1.0. `shift` places a 32-bit
// container's value at the top of the word.
void LoadSamples(const void* from, int n, Layout layout, bool bigEndian, int shift, float* to);

} // namespace asiokernels

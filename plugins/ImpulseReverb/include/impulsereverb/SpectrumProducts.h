// Sums of products of spectra of real signals, each kept as its bins from
// 0 to n / 2 in a row of real parts followed by a row of imaginary parts;
// the other half follows by symmetry and never needs computing.
#pragma once

#include <cstdint>

namespace impulsereverb {

// Doubles in each row of a spectrum of an n-point transform: n / 2 + 1 bins
// rounded up to whole vectors, the bins past n / 2 kept at zero.
constexpr int32_t SpectrumStride(int32_t n) { return (n / 2 + 1 + 3) / 4 * 4; }

// y += x[0] h[0] + ... + x[count - 1] h[count - 1], bin by bin, over the
// first bins values of rows stride doubles apart (both multiples of 4;
// buffers 32-byte aligned). Four-wide with fused multiply-adds where the
// processor has them, else two-wide.
void AccumulateProducts(const double* const* x, const double* const* h, int32_t count, double* y, int32_t bins,
                        int32_t stride);

// Whether the four-wide loops run (the processor has AVX2 and FMA, and they
// were not turned off); false forces the two-wide and plain ones, for tests.
bool WideKernelsInUse();
void UseWideKernels(bool on);

}  // namespace impulsereverb

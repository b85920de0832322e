// The direct FIR of the short bands: out[i] = the sum over j of c[j] x[i + j],
// added in tap order from zero. Outputs are computed in groups held in vector
// registers across all taps; every path multiplies and adds separately (no
// fused steps), so each output is the same to the bit whichever path, group
// or block split computes it.
#pragma once

#include <cstdint>

namespace midside {

void RunDirectFir(const float* x, const float* c, int32_t taps, float* out, int32_t n);

namespace detail {
void RunDirectFirSse2(const float* x, const float* c, int32_t taps, float* out, int32_t n);
void RunDirectFirAvx(const float* x, const float* c, int32_t taps, float* out, int32_t n);
void RunDirectFirAvx512(const float* x, const float* c, int32_t taps, float* out, int32_t n);
// The outputs no vector group covers, one at a time (built for any processor).
void RunDirectFirScalar(const float* x, const float* c, int32_t taps, float* out, int32_t n);
}  // namespace detail

// Lets a test hold the wide paths to the baseline one.
void AllowWideFir(bool allowed);

}  // namespace midside

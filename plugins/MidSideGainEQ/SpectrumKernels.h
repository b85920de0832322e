// The per-bin loops of the real transforms and of the spectrum products, in
// a baseline build and, chosen once per process when the processor has AVX2
// and FMA, a wide one. The two agree to rounding, not to the bit; a process
// uses one of them throughout.
#pragma once

#include <cstdint>

namespace midside {

struct SpectrumKernels {
  // re/im (m + 1 bins) of N = 2m real samples from w, their transform read as m complex values.
  void (*split)(const double* w, const double* cosines, const double* sines, int32_t m, double* re, double* im);
  // w = m complex values whose inverse transform is 2m times the samples of re/im.
  void (*join)(const double* re, const double* im, const double* cosines, const double* sines, int32_t m,
               double* w);
  // sum += x times h over `bins` complex values in split form.
  void (*multiplyAccumulate)(const double* x, const double* h, double* sum, int32_t bins);
  // sum = the sum over p < count of xs[p] times the spectrum at h + p x hStride.
  void (*sumOfProducts)(const double* const* xs, const double* h, int32_t hStride, int32_t count, double* sum,
                        int32_t bins);
};

const SpectrumKernels& ActiveSpectrumKernels();
// Lets a test run the baseline loops on any processor.
void AllowWideSpectrumKernels(bool allowed);

namespace detail {
extern const SpectrumKernels kBaselineSpectrumKernels;
extern const SpectrumKernels kWideSpectrumKernels;
}  // namespace detail

}  // namespace midside

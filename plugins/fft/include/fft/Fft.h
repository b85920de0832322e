// The self-tuning complex FFT of the plug-ins: power-of-two sizes, complex
// doubles interleaved (real, imaginary), natural order, no scaling in either
// direction. Creation measures the kernel sets on the bound buffers and keeps
// the fastest; plans of one size share their twiddle table.
#pragma once

#include <cstdint>

namespace fft {

enum FftFlags : int32_t {
  FFT_UNALIGNED = 0x2,  // set by the engine when a buffer is not 16-byte aligned
  FFT_PRESERVE_INPUT = 0x10,
  FFT_ESTIMATE = 0x40,  // no measuring: the preferred set by name
  FFT_NO_SIMD = 0x20000,
  FFT_VERBOSE = 0x100000,
  FFT_IN_PLACE = 0x200000,
};

constexpr int32_t kFftForward = -1;
constexpr int32_t kFftBackward = 1;

struct FftPlan;

// direction -1 forward, any other value backward. Null for a size that is not
// a power of two. Timing runs the transform on in and out, so fill them after.
FftPlan* CreateFftPlan(int32_t n, double* in, double* out, int32_t direction, int32_t flags);
// Element (i, j) at index i + j s2; (i, j, k) at i + j s2 + k s3. Null when a
// length is not a power of two. Without FFT_PRESERVE_INPUT the input is
// overwritten; creation times the candidate orders on the bound buffers.
FftPlan* CreateFftPlan2D(int32_t n1, int32_t n2, int32_t s2, double* in, double* out, int32_t direction,
                         int32_t flags);
FftPlan* CreateFftPlan3D(int32_t n1, int32_t n2, int32_t n3, int32_t s2, int32_t s3, double* in, double* out,
                         int32_t direction, int32_t flags);
void ExecuteFftPlan(FftPlan* plan);
// The same transform on other buffers of the plan's size; 0 (nothing done)
// when the plan's kernels need aligned buffers and these are not.
int32_t ExecuteFftPlanOn(FftPlan* plan, double* in, double* out);
void DestroyFftPlan(FftPlan* plan);

// Creation and destruction under the module's one plan lock.
FftPlan* CreateFftPlanLocked(int32_t n, double* in, double* out, int32_t direction, int32_t flags);
void DestroyFftPlanLocked(FftPlan* plan);

// Runs every admissible kernel set and map against the "normal" set; returns
// the number that disagree, -1 when n is not a power of two, 0 for n of 1 or 2.
int32_t SelfTestFftKernels(int32_t n, double* in, double* out, int32_t direction, int32_t flags);

}  // namespace fft

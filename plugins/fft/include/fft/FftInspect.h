// What a plan chose and what the engine holds, for tests and benchmarks; and
// a plan made with a given kernel set and map instead of a measured one.
#pragma once

#include <cstdint>

#include "fft/Fft.h"

namespace fft {

// Maps 0 to 3 split a size into radix-4 and radix-8 passes; 4 and 5, in the
// "FMA" set where the processor has AVX2 and FMA, make 64 to 2048 points of
// two or three passes of larger straight-line DFTs.
constexpr int32_t kFftMapCount = 6;

int32_t FftKernelSetCount();
const char* FftKernelSetName(int32_t set);
// Whether the set may run on this processor with buffers of that alignment and these flags.
bool FftKernelSetUsable(int32_t set, bool aligned, int32_t flags);

// Null when n is not a power of two, the set is not usable or the map not admissible.
FftPlan* CreateFftPlanWith(int32_t n, double* in, double* out, int32_t direction, int32_t flags, int32_t set,
                           int32_t map);

const char* FftPlanKernelSetName(const FftPlan* plan);  // null for n of 1 or 2
int32_t FftPlanMap(const FftPlan* plan);
int32_t FftPlanPassCount(const FftPlan* plan);
int32_t FftPlanPassRadix(const FftPlan* plan, int32_t pass);
const double* FftPlanTable(const FftPlan* plan);
// The line plan of a dimension (0 to 2) of a multi-dimensional plan, else null.
const FftPlan* FftPlanLine(const FftPlan* plan, int32_t dimension);

// Shared twiddle tables alive, and the plans holding the one of (n, kind).
int32_t FftSharedTableCount();
int32_t FftSharedTableUsers(int32_t n, int32_t kind);

// Processor features as the planner sees them (0x40 SSE2, 0x80 SSE3), and a
// mask over them that plays a processor without some (all bits: none hidden).
int32_t FftCpuFeatures();
void FftMaskCpuFeatures(int32_t mask);

// The "FMA" set runs two complex values wide with fused multiply-adds where
// the processor has AVX2 and FMA, four wide where it also has AVX-512 (F and
// DQ). Off forces its scalar kernels; returns the previous setting.
bool FftUseWideKernels(bool on);
// Off keeps the wide kernels at two values; returns whether four were in use.
bool FftUseAvx512Kernels(bool on);
// Complex values per register in the "FMA" set's kernels now: 4, 2 or 1 (scalar).
int32_t FftFmaKernelWidth();
// 128-point plans on the four-wide kernels run their three passes in one
// call (on by default); off runs them one by one, for comparison. Applies to
// plans made after it; returns the previous setting.
bool FftUseWholeTransformKernels(bool on);

}  // namespace fft

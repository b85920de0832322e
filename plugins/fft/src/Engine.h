// The engine's own records: passes, kernel tables and sets, core plans.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fft/Fft.h"

namespace fft {

// One pass of radix r over n = r x m x l points: for group e < l and t < m,
// out[e m + k m l + t] = sum_j x[e r m + j m + t] W^(j e m) e^(-+2 pi i j k / r).
using FftPassKernel = void (*)(double* in, double* out, const double* table, int32_t m, int32_t l);

// A plan's whole chain of passes in one call, for a shape that has one; in
// and out may be the same buffer. scratch holds n values, is not in and may
// be out.
using FftWholeKernel = void (*)(double* in, double* out, const double* table, double* scratch);

// Maps 4 and 5 of the "FMA" set where the processor has AVX2 and FMA: m-point
// DFTs of the n / m interleaved subsequences, then r1-point DFTs of their
// twiddled outputs, and for three passes r2-point DFTs of those; each pass
// straight-line code on values in registers. Three passes run the first two
// subsequence by subsequence of the last, while its r1 x m points are in the
// first-level cache.
constexpr int32_t kFirstCodeletMap = 4;
constexpr int32_t kCodeletMinLog2 = 6, kCodeletMaxLog2 = 11;
struct CodeletShape {
  int32_t r2, r1, m;  // n = r2 r1 m; r2 is 1 for two passes; none where m is 0
};
constexpr CodeletShape CodeletShapeOf(int32_t n, int32_t map) {
  const bool first = map == kFirstCodeletMap, second = map == kFirstCodeletMap + 1;
  const CodeletShape none{0, 0, 0};
  switch (n) {
    case 64: return first ? CodeletShape{1, 8, 8} : none;
    case 128: return first ? CodeletShape{1, 16, 8} : second ? CodeletShape{1, 8, 16} : none;
    case 256: return first ? CodeletShape{1, 16, 16} : second ? CodeletShape{1, 8, 32} : none;
    case 512: return first ? CodeletShape{1, 16, 32} : second ? CodeletShape{1, 32, 16} : none;
    case 1024: return first ? CodeletShape{1, 32, 32} : second ? CodeletShape{8, 8, 16} : none;
    case 2048: return first ? CodeletShape{16, 8, 16} : second ? CodeletShape{8, 16, 16} : none;
    default: return none;
  }
}
// The roots of a map's twiddled passes lie in the "FMA Table" behind its
// n + 1 entries, those of the r1-point pass first: for each pair of
// positions, row by row, the two cosines and the two sines, each twice; or
// packed, the two (cos, sin) pairs, where a pass's table would otherwise
// outgrow the first-level cache beside the data.
constexpr bool CodeletRootsPacked(int32_t points) { return points >= 2048; }
constexpr size_t CodeletPassRootsDoubles(int32_t r, int32_t m) {
  return (CodeletRootsPacked(r * m) ? 2 : 4) * static_cast<size_t>(r - 1) * static_cast<size_t>(m);
}
constexpr size_t CodeletRootsDoubles(int32_t n, int32_t map) {
  const CodeletShape s = CodeletShapeOf(n, map);
  if (s.m == 0) return 0;
  return CodeletPassRootsDoubles(s.r1, s.m) + (s.r2 > 1 ? CodeletPassRootsDoubles(s.r2, s.r1 * s.m) : 0);
}
constexpr size_t CodeletRootsOffset(int32_t n, int32_t map) {
  return 2 * static_cast<size_t>(n) + 4 + (map == kFirstCodeletMap + 1 ? CodeletRootsDoubles(n, kFirstCodeletMap) : 0);
}
// Kernels by log2 n - kCodeletMinLog2 and map - kFirstCodeletMap; null where a map has none.
struct CodeletKernels {
  FftWholeKernel kernel[kCodeletMaxLog2 - kCodeletMinLog2 + 1][2];
};

// Slots by m: 0 for m = 2 or 16, 1 for m > 16, 2 for m = 1, 3 for m = 4, 4 for m = 8.
struct FftKernelTable {
  FftPassKernel slot[5];
};

constexpr uint32_t kFeatureIntelClass = 0x1;
constexpr uint32_t kFeatureOtherClass = 0x2;
constexpr uint32_t kFeatureMmx = 0x10;
constexpr uint32_t kFeatureSse = 0x20;
constexpr uint32_t kFeatureSse2 = 0x40;
constexpr uint32_t kFeatureSse3 = 0x80;
constexpr uint32_t kFeatureAligned = 0x100000;

constexpr int32_t kNormalTable = 0;
constexpr int32_t kFmaTable = 1;

struct FftKernelSet {
  int32_t tableKind;
  const char* name;
  uint32_t required;
  int32_t enabled;
  const FftKernelTable *forward4, *forward8, *backward4, *backward8;
};

// Ended by a row with table kind -1 and no name.
extern const FftKernelSet kFftKernelSets[];

struct FftPass {
  FftPassKernel kernel;
  int32_t m;
  int32_t l;
  int32_t radix;
};

struct AlignedFree {
  void operator()(double* p) const;
};
using AlignedBuffer = std::unique_ptr<double[], AlignedFree>;
AlignedBuffer AllocFftAligned(size_t doubles);
// A twiddle table of n entries, with one spare zeroed entry behind the last:
// the wide kernels read each entry's sine as the first half of an unaligned
// pair; for the sizes of the codelet maps, room for their roots behind it.
AlignedBuffer AllocFftTable(int32_t n);

struct FftCorePlan {
  bool inPlace = false;
  double* in = nullptr;
  double* out = nullptr;
  const double* table = nullptr;  // shared, or the plan's own while measuring
  AlignedBuffer ownTable;
  AlignedBuffer workStorage;
  double* work = nullptr;  // inside workStorage, off the callers' cache-set alignment
  int32_t n = 0;
  int32_t log2n = 0;
  int32_t passCount = 0;
  int32_t flags = 0;
  int32_t direction = -1;
  int32_t map = 0;
  int32_t tableKind = -1;
  int32_t kernelSet = -1;
  bool holdsSharedTable = false;
  double bestTime = -1;
  FftPass passes[32] = {};
  FftWholeKernel whole = nullptr;  // runs all the passes when set
};

void RunCore(FftCorePlan& core, double* in, double* out);

struct FftPlan;
using FftMultiExecutor = void (*)(FftPlan& plan, double* in, double* out);

// The handle callers hold: a core plan, or a two- or three-dimensional plan
// over line plans (dimensions of equal length share one).
struct FftPlan {
  FftCorePlan core;
  FftMultiExecutor executor = nullptr;  // null for a one-dimensional plan
  double* in = nullptr;
  double* out = nullptr;
  int32_t n1 = 0, n2 = 0, n3 = 0;  // n3 is 0 in two dimensions
  int32_t s2 = 0, s3 = 0;          // strides in complex elements; the first dimension is contiguous
  AlignedBuffer work0, work1;
  FftPlan* lines[3] = {};
};

bool Misaligned(const double* p);
// Whether the plan's kernels may run on these buffers.
bool KernelsFitBuffers(const FftCorePlan& core, const double* in, const double* out);
void DestroyLinePlans(FftPlan& plan);

// Planner.
uint32_t CpuFeatures();
uint32_t WorkingFeatures(const FftCorePlan& core);
bool SetUsable(const FftKernelSet& set, uint32_t working, int32_t flags);
// 0 when the map is admissible for the set and the size (and then the plan's map), -1 if not.
int32_t BuildPassMap(FftCorePlan& core, int32_t set, int32_t map);
void AssignPassKernels(FftCorePlan& core, const FftKernelTable& radix4, const FftKernelTable& radix8);
void SelectKernelsByTiming(FftCorePlan& core);
void SelectKernelsByName(FftCorePlan& core);
void BuildTable(int32_t kind, int32_t n, double* table);
void ApplyChoice(FftCorePlan& core);  // passes and kernels of the chosen set and map

// Shared tables, keyed by (n, kind).
const double* AcquireSharedTable(int32_t n, int32_t kind);
void RegisterSharedTable(int32_t n, int32_t kind, AlignedBuffer table);
void ReleaseSharedTable(int32_t n, int32_t kind);

extern bool g_fftVerbose;

}  // namespace fft

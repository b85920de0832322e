// The "FMA" set's maps 4 and 5: a transform as two or three passes of
// straight-line DFTs (AVX2 and FMA), used only where the processor has them.

#include <immintrin.h>

#include "Kernels.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC target("avx2,fma")
#endif

#include "CodeletDft.h"

namespace fft {
namespace {

// A radix-4 last step spills less in DFTs of 32 points and more without
// twiddles, and of 64 points with them (as measured on AVX2 processors).
template <int32_t M>
constexpr bool kRadix4LastUntwiddled = M >= 32;
template <int32_t R>
constexpr bool kRadix4LastTwiddled = R >= 64;

template <bool kFwd, int32_t N, int32_t Map>
void TwoPasses(double* in, double* out, const double* table, double* scratch) {
  constexpr CodeletShape s = CodeletShapeOf(N, Map);
  codelet::NoTwiddlePass<kFwd, s.m, s.r1, kRadix4LastUntwiddled<s.m>>(in, scratch);
  codelet::TwiddlePass<kFwd, s.r1, s.m, kRadix4LastTwiddled<s.r1>, CodeletRootsPacked(N)>(
      scratch, out, table + CodeletRootsOffset(N, Map));
}

// For each pair of the r2 subsequences x[r2 j + i] of the last pass, the
// first two passes of both (r1 x m points each), then the last pass.
template <bool kFwd, int32_t N, int32_t Map>
void ThreePasses(double* in, double* out, const double* table, double* scratch) {
  constexpr CodeletShape s = CodeletShapeOf(N, Map);
  constexpr int32_t kInner = s.r1 * s.m;
  const double* innerRoots = table + CodeletRootsOffset(N, Map);
  const double* outerRoots = innerRoots + CodeletPassRootsDoubles(s.r1, s.m);
  for (int32_t i = 0; i < s.r2; i += 2) {
    double* block = scratch + 2 * (i * kInner);
    // subsequence i + r2 k of the input is row k of block i's first pass
    for (int32_t k = 0; k < s.r1; ++k)
      codelet::DftPair<kFwd, s.m, s.r1 * s.r2, kInner, kRadix4LastUntwiddled<s.m>>(in + 2 * (s.r2 * k + i),
                                                                                   block + 2 * (k * s.m));
    for (double* b : {block, block + 2 * kInner})
      codelet::TwiddlePass<kFwd, s.r1, s.m, kRadix4LastTwiddled<s.r1>, CodeletRootsPacked(kInner)>(b, b, innerRoots);
  }
  codelet::TwiddlePass<kFwd, s.r2, kInner, kRadix4LastTwiddled<s.r2>, CodeletRootsPacked(N)>(scratch, out, outerRoots);
}

template <bool kFwd, int32_t N, int32_t Map>
constexpr FftWholeKernel KernelOf() {
  constexpr CodeletShape s = CodeletShapeOf(N, Map);
  if constexpr (s.m == 0)
    return nullptr;
  else if constexpr (s.r2 == 1)
    return &TwoPasses<kFwd, N, Map>;
  else
    return &ThreePasses<kFwd, N, Map>;
}

template <bool kFwd>
constexpr CodeletKernels Kernels() {
  return {{{KernelOf<kFwd, 64, 4>(), KernelOf<kFwd, 64, 5>()},
           {KernelOf<kFwd, 128, 4>(), KernelOf<kFwd, 128, 5>()},
           {KernelOf<kFwd, 256, 4>(), KernelOf<kFwd, 256, 5>()},
           {KernelOf<kFwd, 512, 4>(), KernelOf<kFwd, 512, 5>()},
           {KernelOf<kFwd, 1024, 4>(), KernelOf<kFwd, 1024, 5>()},
           {KernelOf<kFwd, 2048, 4>(), KernelOf<kFwd, 2048, 5>()}}};
}

}  // namespace

const CodeletKernels kFmaCodeletsForward = Kernels<true>();
const CodeletKernels kFmaCodeletsBackward = Kernels<false>();

}  // namespace fft

#if defined(__clang__)
#pragma clang attribute pop
#endif

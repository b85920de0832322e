// The "FMA" set's maps 4 and 5: a transform of r x m points as two passes of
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

template <bool kFwd, int32_t N, int32_t Map>
void TwoPasses(double* in, double* out, const double* table, double* scratch) {
  constexpr CodeletShape shape = CodeletShapeOf(N, Map);
  codelet::NoTwiddlePass<kFwd, shape.m, shape.r>(in, scratch);
  codelet::TwiddlePass<kFwd, shape.r, shape.m>(scratch, out, table + CodeletRootsOffset(N, Map));
}

template <bool kFwd, int32_t N, int32_t Map>
constexpr FftWholeKernel KernelOf() {
  if constexpr (CodeletShapeOf(N, Map).r == 0)
    return nullptr;
  else
    return &TwoPasses<kFwd, N, Map>;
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

// The "SSE3" and "SSE3 (H)" radix-4 kernels; compiled for SSE3 and chosen
// only on processors that report it.
#include <immintrin.h>

#include "Kernels.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("sse3"))), apply_to = function)
#else
#pragma GCC target("sse3")
#endif

#include "Radix4Pass.h"
#include "Sse3Arith.h"

namespace fft {
namespace {

template <bool kFwd>
constexpr FftKernelTable Sse3Table() {
  using A = Sse3AddSub;
  using Tw = PlainTwiddles<A, kFwd>;
  return {{&Radix4Pass<A, Tw, kFwd, Shape::kUniform>, &Radix4Pass<A, Tw, kFwd, Shape::kFirstPlain>,
           &Radix4Pass<A, Tw, kFwd, Shape::kLast>, &Radix4Pass<A, Tw, kFwd, Shape::kQuad>,
           &Radix4Pass<A, Tw, kFwd, Shape::kFirstPlain>}};
}

template <bool kFwd>
constexpr FftKernelTable Sse3hTable() {
  using A = Sse3Horizontal;
  using Tw = PlainTwiddles<A, kFwd>;
  return {{&Radix4Pass<A, Tw, kFwd, Shape::kUniform>, &Radix4Pass<A, Tw, kFwd, Shape::kFirstPlain>,
           &Radix4Pass<A, Tw, kFwd, Shape::kLast>, &Radix4Pass<A, Tw, kFwd, Shape::kUniform>,
           &Radix4Pass<A, Tw, kFwd, Shape::kUniform>}};
}

}  // namespace

const FftKernelTable kSse3Forward4 = Sse3Table<true>();
const FftKernelTable kSse3Backward4 = Sse3Table<false>();
const FftKernelTable kSse3hForward4 = Sse3hTable<true>();
const FftKernelTable kSse3hBackward4 = Sse3hTable<false>();

}  // namespace fft

#if defined(__clang__)
#pragma clang attribute pop
#endif

// The "SSE2 (1)" and "SSE2 (2)" radix-4 kernels and the radix-8 kernels that
// all four SSE sets share.
#include "Kernels.h"
#include "Radix4Pass.h"
#include "Radix8Pass.h"
#include "SimdArith.h"

namespace fft {
namespace {

template <class A, bool kFwd>
constexpr FftKernelTable Sse2aTable() {
  using Tw = PlainTwiddles<A, kFwd>;
  return {{&Radix4Pass<A, Tw, kFwd, Shape::kFirstPlain>, &Radix4Pass<A, Tw, kFwd, Shape::kFirstPlain>,
           &Radix4Pass<A, Tw, kFwd, Shape::kLast>, &Radix4Pass<A, Tw, kFwd, Shape::kQuad>,
           &Radix4Pass<A, Tw, kFwd, Shape::kFirstPlain>}};
}

// One uniform kernel in every slot.
template <class A, bool kFwd>
constexpr FftKernelTable Sse2bTable() {
  constexpr FftPassKernel k = &Radix4Pass<A, PlainTwiddles<A, kFwd>, kFwd, Shape::kUniform>;
  return {{k, k, k, k, k}};
}

template <bool kFwd>
constexpr FftKernelTable SimdRadix8() {
  using A = Sse2TwiddleShuffled;
  using Tw = Radix8TableTwiddles<A, kFwd>;
  return {{&Radix8Pass<A, Tw, kFwd, Shape8::kGeneral>, &Radix8Pass<A, Tw, kFwd, Shape8::kSplit>,
           &Radix8Pass<A, Tw, kFwd, Shape8::kLast>, &Radix8Pass<A, Tw, kFwd, Shape8::kGeneral>,
           &Radix8Pass<A, Tw, kFwd, Shape8::kGeneral>}};
}

}  // namespace

const FftKernelTable kSse2aForward4 = Sse2aTable<Sse2TwiddleShuffled, true>();
const FftKernelTable kSse2aBackward4 = Sse2aTable<Sse2TwiddleShuffled, false>();
const FftKernelTable kSse2bForward4 = Sse2bTable<Sse2DataShuffled, true>();
const FftKernelTable kSse2bBackward4 = Sse2bTable<Sse2DataShuffled, false>();
const FftKernelTable kSimdForward8 = SimdRadix8<true>();
const FftKernelTable kSimdBackward8 = SimdRadix8<false>();

}  // namespace fft

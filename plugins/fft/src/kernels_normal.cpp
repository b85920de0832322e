// The "normal" kernel set: scalar passes on the "Normal Table".
#include "Kernels.h"
#include "Radix4Pass.h"
#include "Radix8Pass.h"
#include "ScalarArith.h"

namespace fft {
namespace {

using A = ScalarArith;

// The last radix-4 pass reads one entry per group and derives its square and cube.
template <bool kFwd>
struct DerivedTwiddles {
  struct Group {
    A::W w1, w2, w3;
  };
  static Group LoadGroup(const double* table, int32_t k, int32_t) {
    const A::W w = A::LoadTwiddle(table, k);
    const A::W w2 = {w.re * w.re - w.im * w.im, (w.re * w.im) * 2.0};
    const A::W w3 = {w.re * w2.re - w.im * w2.im, w.re * w2.im + w.im * w2.re};
    return {w, w2, w3};
  }
  static void Legs(const Group& g, A::C x1, A::C x2, A::C x3, A::C* a2, A::C* s13, A::C* d13) {
    PlainTwiddles<A, kFwd>::Legs({g.w1, g.w2, g.w3}, x1, x2, x3, a2, s13, d13);
  }
};

// Group 0 of the split pass turns by the eighth with c = cos(pi/4) as the table holds it.
template <bool kFwd>
struct NormalRadix8 : Radix8TableTwiddles<A, kFwd> {
  static Radix8Sums<A> Plain(const double* t, int32_t n, const A::C* x) {
    const double c = t[2 * (n / 8)];
    const A::C o1 = A::Sub(x[1], x[5]);
    const A::C o3 = A::Sub(x[3], x[7]);
    const double a = o1.re, b = o1.im, a_ = o3.re, b_ = o3.im;
    const A::C v1 = kFwd ? A::C{a * c + b * c, b * c - a * c} : A::C{a * c - b * c, b * c + a * c};
    const A::C v3 = kFwd ? A::C{-a_ * c + b_ * c, -b_ * c - a_ * c} : A::C{-a_ * c - b_ * c, -b_ * c + a_ * c};
    return Radix8TableTwiddles<A, kFwd>::Combine(x[0], x[4], x[2], x[6], A::Add(x[1], x[5]), A::Add(x[3], x[7]),
                                                 v1, v3);
  }
};

template <bool kFwd>
constexpr FftKernelTable Radix4Table() {
  using Tw = PlainTwiddles<A, kFwd>;
  return {{&Radix4Pass<A, Tw, kFwd, Shape::kUniform>, &Radix4Pass<A, Tw, kFwd, Shape::kFirstPlain>,
           &Radix4Pass<A, DerivedTwiddles<kFwd>, kFwd, Shape::kLast>, &Radix4Pass<A, Tw, kFwd, Shape::kQuad>,
           &Radix4Pass<A, Tw, kFwd, Shape::kFirstPlain>}};
}

template <bool kFwd>
constexpr FftKernelTable Radix8Table() {
  using Tw = NormalRadix8<kFwd>;
  return {{&Radix8Pass<A, Tw, kFwd, Shape8::kGeneral>, &Radix8Pass<A, Tw, kFwd, Shape8::kSplit>,
           &Radix8Pass<A, Tw, kFwd, Shape8::kLast>, &Radix8Pass<A, Tw, kFwd, Shape8::kSplit>,
           &Radix8Pass<A, Tw, kFwd, Shape8::kSplit>}};
}

}  // namespace

const FftKernelTable kNormalForward4 = Radix4Table<true>();
const FftKernelTable kNormalBackward4 = Radix4Table<false>();
const FftKernelTable kNormalForward8 = Radix8Table<true>();
const FftKernelTable kNormalBackward8 = Radix8Table<false>();

}  // namespace fft

// The "FMA" kernel set: scalar passes on the "FMA Table", whose (cot, sin)
// entries turn every twiddle product into multiply-adds and one scaling, the
// ratio entries letting legs k and 3k share that scaling.
#include "Kernels.h"
#include "Radix4Pass.h"
#include "Radix8Pass.h"
#include "ScalarArith.h"
#include "fft/FftInspect.h"

namespace fft {
namespace {

using A = ScalarArith;
using C = A::C;

// x times e^(-+i theta) divided by sin theta, for the entry's cot theta.
template <bool kFwd>
inline C F(C x, double cot) {
  if constexpr (kFwd)
    return {x.re * cot + x.im, x.im * cot - x.re};
  else
    return {x.re * cot - x.im, x.im * cot + x.re};
}

inline C Scale(C x, double s) { return {x.re * s, x.im * s}; }

struct Entry {
  double first, second;  // (cot, sin), or (cot 3 theta, sin 3 theta / sin theta) in the ratio region
};
inline Entry At(const double* t, int32_t i) { return {t[2 * i], t[2 * i + 1]}; }

// The pair (F(x, cot_k) +- F(y, cot3_k) rho_k) sin_k.
template <bool kFwd>
inline void Pair(C x, C y, Entry single, Entry ratio, C* sum, C* diff) {
  const C fx = F<kFwd>(x, single.first);
  const C fy = Scale(F<kFwd>(y, ratio.first), ratio.second);
  *sum = Scale(A::Add(fx, fy), single.second);
  *diff = Scale(A::Sub(fx, fy), single.second);
}

// Entry 0 stands in for cot 0 and sin 0 with 2^256 and 2^-256: a product
// through it would overflow on values above 2^768, so group 0 never goes
// through it (radix 8 by GroupZero).
template <bool kFwd>
struct FmaRadix4 {
  static constexpr bool kUntwiddledGroupZero = true;
  struct Group {
    Entry w1, w2, w3;
  };
  static Group LoadGroup(const double* t, int32_t k, int32_t n) {
    return {At(t, k), At(t, 2 * k), At(t, 3 * n / 4 + k)};
  }
  static void Legs(const Group& g, C x1, C x2, C x3, C* a2, C* s13, C* d13) {
    *a2 = Scale(F<kFwd>(x2, g.w2.first), g.w2.second);
    Pair<kFwd>(x1, x3, g.w1, g.w3, s13, d13);
  }
};

template <bool kFwd>
struct FmaRadix8 {
  static constexpr bool kUntwiddledGroupZero = true;
  struct Group {
    Entry w4, w2, r2, w1, r1, w1h, r1h;
  };
  static Group LoadGroup(const double* t, int32_t k, int32_t n) {
    const int32_t h = n / 8;
    const int32_t ratio = 3 * n / 4;
    return {At(t, 4 * k), At(t, 2 * k), At(t, ratio + 2 * k), At(t, k), At(t, ratio + k), At(t, k + h),
            At(t, ratio + k + h)};
  }
  static Radix8Sums<A> Sums(const Group& g, const C* x) {
    const auto single = [](C v, Entry w) { return Scale(F<kFwd>(v, w.first), w.second); };
    const C e4 = single(x[4], g.w4);
    const C g5 = single(x[5], g.w4);
    const C g7 = single(x[7], g.w4);
    Radix8Sums<A> s;
    s.a = A::Add(x[0], e4);
    s.a_ = A::Sub(x[0], e4);
    Pair<kFwd>(x[2], x[6], g.w2, g.r2, &s.c, &s.c_);
    Pair<kFwd>(A::Add(x[1], g5), A::Add(x[3], g7), g.w1, g.r1, &s.p, &s.p_);
    Pair<kFwd>(A::Sub(x[1], g5), A::Sub(x[3], g7), g.w1h, g.r1h, &s.q, &s.q_);
    return s;
  }
  // Group 0 of another pass as Sums gives it with entries 0 and 3n/4 read as
  // exactly 1: only the eighth-turns from the table.
  static Radix8Sums<A> GroupZero(const double* t, int32_t n, const C* x) {
    const int32_t h = n / 8;
    Radix8Sums<A> s;
    s.a = A::Add(x[0], x[4]);
    s.a_ = A::Sub(x[0], x[4]);
    s.c = A::Add(x[2], x[6]);
    s.c_ = A::Sub(x[2], x[6]);
    const C u1 = A::Add(x[1], x[5]);
    const C u3 = A::Add(x[3], x[7]);
    s.p = A::Add(u1, u3);
    s.p_ = A::Sub(u1, u3);
    Pair<kFwd>(A::Sub(x[1], x[5]), A::Sub(x[3], x[7]), At(t, h), At(t, 3 * n / 4 + h), &s.q, &s.q_);
    return s;
  }
  // Group 0 of the split pass: only the eighth-turns, sums formed first and
  // scaled once by c = sin(pi/4).
  static Radix8Sums<A> Plain(const double* t, int32_t n, const C* x) {
    const double c = t[2 * (n / 8) + 1];
    const C o1 = A::Sub(x[1], x[5]);
    const C o3 = A::Sub(x[3], x[7]);
    const double a = o1.re, b = o1.im, a_ = o3.re, b_ = o3.im;
    C v1, v3;  // unscaled
    if constexpr (kFwd) {
      v1 = {a + b, b - a};
      v3 = {-a_ + b_, -b_ - a_};
    } else {
      v1 = {a - b, b + a};
      v3 = {-a_ - b_, -b_ + a_};
    }
    Radix8Sums<A> s;
    s.a = A::Add(x[0], x[4]);
    s.a_ = A::Sub(x[0], x[4]);
    s.c = A::Add(x[2], x[6]);
    s.c_ = A::Sub(x[2], x[6]);
    const C u1 = A::Add(x[1], x[5]);
    const C u3 = A::Add(x[3], x[7]);
    s.p = A::Add(u1, u3);
    s.p_ = A::Sub(u1, u3);
    s.q = Scale(A::Add(v1, v3), c);
    s.q_ = Scale(A::Sub(v1, v3), c);
    return s;
  }
};

template <bool kFwd>
constexpr FftKernelTable Radix4Table() {
  using Tw = FmaRadix4<kFwd>;
  return {{&Radix4Pass<A, Tw, kFwd, Shape::kUniform>, &Radix4Pass<A, Tw, kFwd, Shape::kFirstPlain>,
           &Radix4Pass<A, Tw, kFwd, Shape::kLast>, &Radix4Pass<A, Tw, kFwd, Shape::kQuad>,
           &Radix4Pass<A, Tw, kFwd, Shape::kFirstPlain>}};
}

template <bool kFwd>
constexpr FftKernelTable Radix8Table() {
  using Tw = FmaRadix8<kFwd>;
  return {{&Radix8Pass<A, Tw, kFwd, Shape8::kGeneral>, &Radix8Pass<A, Tw, kFwd, Shape8::kSplit>,
           &Radix8Pass<A, Tw, kFwd, Shape8::kLast>, &Radix8Pass<A, Tw, kFwd, Shape8::kSplit>,
           &Radix8Pass<A, Tw, kFwd, Shape8::kSplit>}};
}

}  // namespace

const FftKernelTable kFmaScalarForward4 = Radix4Table<true>();
const FftKernelTable kFmaScalarBackward4 = Radix4Table<false>();
const FftKernelTable kFmaScalarForward8 = Radix8Table<true>();
const FftKernelTable kFmaScalarBackward8 = Radix8Table<false>();

namespace {

// Asked while the program's constructors run, perhaps before the compiler's own detection has.
bool HasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
bool HasAvx512() { return HasAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"); }

struct WideChoice {
  bool wide = true;
  bool avx512 = true;
};
WideChoice g_wideChoice;

// The four kernel tables of the set: the widest kernels the processor has,
// else the scalar ones. Plans copy their kernels at creation, so a switch
// applies to plans made after it.
struct Tables {
  const FftKernelTable *forward4, *backward4, *forward8, *backward8;
};
Tables ChooseTables(WideChoice c) {
  if (c.wide && c.avx512 && HasAvx512())
    return {&kFmaAvx512Forward4, &kFmaAvx512Backward4, &kFmaAvx512Forward8, &kFmaAvx512Backward8};
  if (c.wide && HasAvx2()) return {&kFmaWideForward4, &kFmaWideBackward4, &kFmaWideForward8, &kFmaWideBackward8};
  return {&kFmaScalarForward4, &kFmaScalarBackward4, &kFmaScalarForward8, &kFmaScalarBackward8};
}
Tables g_chosen = ChooseTables(g_wideChoice);

}  // namespace

FftKernelTable kFmaForward4 = *g_chosen.forward4;
FftKernelTable kFmaBackward4 = *g_chosen.backward4;
FftKernelTable kFmaForward8 = *g_chosen.forward8;
FftKernelTable kFmaBackward8 = *g_chosen.backward8;

namespace {

void Choose(WideChoice c) {
  g_wideChoice = c;
  g_chosen = ChooseTables(c);
  kFmaForward4 = *g_chosen.forward4;
  kFmaBackward4 = *g_chosen.backward4;
  kFmaForward8 = *g_chosen.forward8;
  kFmaBackward8 = *g_chosen.backward8;
}

}  // namespace

bool FftUseWideKernels(bool on) {
  const bool previous = g_chosen.forward4 != &kFmaScalarForward4;
  Choose({on, g_wideChoice.avx512});
  return previous;
}

int32_t FftFmaKernelWidth() {
  return g_chosen.forward4 == &kFmaAvx512Forward4 ? 4 : g_chosen.forward4 == &kFmaWideForward4 ? 2 : 1;
}

bool FftUseAvx512Kernels(bool on) {
  const bool previous = g_chosen.forward4 == &kFmaAvx512Forward4;
  Choose({g_wideChoice.wide, on});
  return previous;
}

}  // namespace fft

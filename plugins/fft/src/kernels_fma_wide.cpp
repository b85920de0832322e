// The "FMA" set's passes two complex values wide, with fused multiply-adds:
// the (cot, sin) table makes every twiddle product one multiply-add and one
// scaling. Compiled for AVX2 and FMA; used only where the processor has them.
// Two butterflies run side by side: neighbouring positions t, or in the last
// pass (m = 1) neighbouring groups.

#include <immintrin.h>

#include "Kernels.h"

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC target("avx2,fma")
#endif

#include "Radix4Pass.h"
#include "Radix8Pass.h"

namespace fft {
namespace {

struct Wide {
  using C = __m256d;
  static C Add(C a, C b) { return _mm256_add_pd(a, b); }
  static C Sub(C a, C b) { return _mm256_sub_pd(a, b); }
  static C Swap(C a) { return _mm256_permute_pd(a, 0b0101); }
  static C MulI(C a) { return _mm256_xor_pd(Swap(a), _mm256_set_pd(0.0, -0.0, 0.0, -0.0)); }     // (-im, re)
  static C MulNegI(C a) { return _mm256_xor_pd(Swap(a), _mm256_set_pd(-0.0, 0.0, -0.0, 0.0)); }  // (im, -re)
};
using C = Wide::C;

// One table entry per lane pair: the cot (or cot 3 theta) and sin (or ratio) broadcast.
struct Lanes {
  C first, second;
};
inline Lanes Split(C v) { return {_mm256_movedup_pd(v), _mm256_permute_pd(v, 0b1111)}; }

template <bool kFwd>
inline C F(C x, C cot) {
  return _mm256_fmadd_pd(x, cot, kFwd ? Wide::MulNegI(x) : Wide::MulI(x));
}
template <bool kFwd>
inline C Single(C x, const Lanes& w) {
  return _mm256_mul_pd(F<kFwd>(x, w.first), w.second);
}
template <bool kFwd>
inline void Pair(C x, C y, const Lanes& single, const Lanes& ratio, C* sum, C* diff) {
  const C fx = F<kFwd>(x, single.first);
  const C fy = _mm256_mul_pd(F<kFwd>(y, ratio.first), ratio.second);
  *sum = _mm256_mul_pd(_mm256_add_pd(fx, fy), single.second);
  *diff = _mm256_mul_pd(_mm256_sub_pd(fx, fy), single.second);
}

// Table indices of the two lanes: k0 and k0 + step, the same group (step 0)
// or two neighbours. The step is a constant where a pass is inlined, so each
// load below is the cheapest for its case: one entry broadcast, two adjacent
// entries in one load, or two entries apart.
struct LaneIndex {
  int32_t k0, step;
  LaneIndex Times(int32_t f) const { return {k0 * f, step * f}; }
  LaneIndex Plus(int32_t d) const { return {k0 + d, step}; }
};
inline C Halves(const double* lo, const double* hi) {
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loaddup_pd(lo)), _mm_loaddup_pd(hi), 1);
}
inline Lanes At(const double* t, LaneIndex k) {
  const double* e0 = t + 2 * k.k0;
  if (k.step == 0) return {_mm256_broadcast_sd(e0), _mm256_broadcast_sd(e0 + 1)};
  if (k.step == 1) return Split(_mm256_loadu_pd(e0));
  const double* e1 = t + 2 * (k.k0 + k.step);
  return {Halves(e0, e1), Halves(e0 + 1, e1 + 1)};
}

template <bool kFwd>
struct Radix4 {
  static constexpr int kRadix = 4;
  struct Group {
    Lanes w1, w2, w3;
  };
  static Group Load(const double* t, LaneIndex k, int32_t n) {
    return {At(t, k), At(t, k.Times(2)), At(t, k.Plus(3 * n / 4))};
  }
  static void Run(const Group* g, const C* x, C* y) {
    C a2, s13, d13;
    if (g == nullptr) {
      a2 = x[2];
      s13 = Wide::Add(x[1], x[3]);
      d13 = Wide::Sub(x[1], x[3]);
    } else {
      a2 = Single<kFwd>(x[2], g->w2);
      Pair<kFwd>(x[1], x[3], g->w1, g->w3, &s13, &d13);
    }
    Radix4Butterfly<Wide, kFwd>(x[0], a2, s13, d13, y);
  }
};

template <bool kFwd>
struct Radix8 {
  static constexpr int kRadix = 8;
  struct Group {
    Lanes w4, w2, r2, w1, r1, w1h, r1h;
  };
  static Group Load(const double* t, LaneIndex k, int32_t n) {
    const int32_t h = n / 8, q = 3 * n / 4;
    return {At(t, k.Times(4)), At(t, k.Times(2)), At(t, k.Times(2).Plus(q)), At(t, k),
            At(t, k.Plus(q)),  At(t, k.Plus(h)),  At(t, k.Plus(h + q))};
  }
  static void Run(const Group* g, const C* x, C* y) {
    Radix8Sums<Wide> s;
    if (g == nullptr) {
      // group 0 of a split pass: only the eighth-turns, scaled once by sin(pi/4)
      const C c = _mm256_set1_pd(0.70710678118654752440);
      const C o1 = Wide::Sub(x[1], x[5]);
      const C o3 = Wide::Sub(x[3], x[7]);
      const C v1 = kFwd ? Wide::Add(o1, Wide::MulNegI(o1)) : Wide::Add(o1, Wide::MulI(o1));
      const C w3 = kFwd ? Wide::Sub(Wide::MulNegI(o3), o3) : Wide::Sub(Wide::MulI(o3), o3);
      s.a = Wide::Add(x[0], x[4]);
      s.a_ = Wide::Sub(x[0], x[4]);
      s.c = Wide::Add(x[2], x[6]);
      s.c_ = Wide::Sub(x[2], x[6]);
      const C u1 = Wide::Add(x[1], x[5]);
      const C u3 = Wide::Add(x[3], x[7]);
      s.p = Wide::Add(u1, u3);
      s.p_ = Wide::Sub(u1, u3);
      s.q = _mm256_mul_pd(Wide::Add(v1, w3), c);
      s.q_ = _mm256_mul_pd(Wide::Sub(v1, w3), c);
    } else {
      const C e4 = Single<kFwd>(x[4], g->w4);
      const C g5 = Single<kFwd>(x[5], g->w4);
      const C g7 = Single<kFwd>(x[7], g->w4);
      s.a = Wide::Add(x[0], e4);
      s.a_ = Wide::Sub(x[0], e4);
      Pair<kFwd>(x[2], x[6], g->w2, g->r2, &s.c, &s.c_);
      Pair<kFwd>(Wide::Add(x[1], g5), Wide::Add(x[3], g7), g->w1, g->r1, &s.p, &s.p_);
      Pair<kFwd>(Wide::Sub(x[1], g5), Wide::Sub(x[3], g7), g->w1h, g->r1h, &s.q, &s.q_);
    }
    Radix8Combine<Wide, kFwd>(s, y);
  }
};

// m >= 2: two neighbouring positions of one group per step.
template <class R, bool kPlainFirst>
void PositionsPass(double* in, double* out, const double* table, int32_t m, int32_t l) {
  constexpr int r = R::kRadix;
  const int32_t n = r * m * l;
  const int32_t stride = m * l;
  for (int32_t e = 0; e < l; ++e) {
    const double* src = in + 2 * (r * e * m);
    double* dst = out + 2 * (e * m);
    const typename R::Group g = R::Load(table, {e * m, 0}, n);
    const typename R::Group* twiddles = kPlainFirst && e == 0 ? nullptr : &g;
    for (int32_t t = 0; t < m; t += 2) {
      C x[r], y[r];
      for (int j = 0; j < r; ++j) x[j] = _mm256_loadu_pd(src + 2 * (j * m + t));
      R::Run(twiddles, x, y);
      for (int k = 0; k < r; ++k) _mm256_storeu_pd(dst + 2 * (k * stride + t), y[k]);
    }
  }
}

// m = 1: two neighbouring groups per step; their outputs are neighbours too.
template <class R>
void GroupsPass(double* in, double* out, const double* table, int32_t, int32_t l) {
  constexpr int r = R::kRadix;
  const int32_t n = r * l;
  for (int32_t e = 0; e < l; e += 2) {
    const double* src = in + 2 * (r * e);
    const typename R::Group g = R::Load(table, {e, 1}, n);
    C x[r], y[r];
    for (int j = 0; j < r; ++j)
      x[j] = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(src + 2 * j)), _mm_loadu_pd(src + 2 * (r + j)), 1);
    R::Run(&g, x, y);
    for (int k = 0; k < r; ++k) _mm256_storeu_pd(out + 2 * (e + k * l), y[k]);
  }
}

// A pass of one group of one position (n = r) is left to the scalar kernel.
template <class R, const FftKernelTable* kScalar>
void LastPass(double* in, double* out, const double* table, int32_t m, int32_t l) {
  if (l % 2 != 0)
    kScalar->slot[2](in, out, table, m, l);
  else
    GroupsPass<R>(in, out, table, m, l);
}

template <class R, const FftKernelTable* kScalar, bool kSplitSlots>
constexpr FftKernelTable Table() {
  constexpr FftPassKernel uniform = &PositionsPass<R, false>;
  constexpr FftPassKernel plain = &PositionsPass<R, true>;
  // radix-4: uniform, first-plain, last, quad, first-plain; radix-8: general, split, last, split, split
  return {{uniform, plain, &LastPass<R, kScalar>, kSplitSlots ? plain : uniform, plain}};
}

}  // namespace

const FftKernelTable kFmaWideForward4 = Table<Radix4<true>, &kFmaScalarForward4, false>();
const FftKernelTable kFmaWideBackward4 = Table<Radix4<false>, &kFmaScalarBackward4, false>();
const FftKernelTable kFmaWideForward8 = Table<Radix8<true>, &kFmaScalarForward8, true>();
const FftKernelTable kFmaWideBackward8 = Table<Radix8<false>, &kFmaScalarBackward8, true>();

}  // namespace fft

#if defined(__clang__)
#pragma clang attribute pop
#endif

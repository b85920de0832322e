// The "FMA" set's passes several complex values wide, with fused
// multiply-adds: the (cot, sin) table makes every twiddle product one
// multiply-add and one scaling. V gives the vector: V::kLanes complex values
// per register. Positions passes (m >= kLanes) put neighbouring positions t
// of one group side by side; the last pass (m = 1) neighbouring groups.
// Include after the target pragma of the file that instantiates it.
#pragma once

#include <cstdint>

#include "Radix4Pass.h"
#include "Radix8Pass.h"

namespace fft {
namespace {

// One table entry per lane: the cot (or cot 3 theta) and sin (or ratio), each
// repeated over the lane's two halves.
template <class V>
struct Lanes {
  typename V::C first, second;
};

// Table indices of the lanes: k0, k0 + step, k0 + 2 step, ... The step is a
// constant where a pass is inlined: 0 (one entry broadcast) in positions
// passes, 1, 2 or 4 in the last pass.
struct LaneIndex {
  int32_t k0, step;
  LaneIndex Times(int32_t f) const { return {k0 * f, step * f}; }
  LaneIndex Plus(int32_t d) const { return {k0 + d, step}; }
};

// The swapped value a twiddle product adds; a vector may hand out another
// for some lanes (V::TwiddleSwap).
template <class V, bool kFwd>
inline typename V::C TwiddleSwap(typename V::C x) {
  if constexpr (requires { V::template TwiddleSwap<kFwd>(x); })
    return V::template TwiddleSwap<kFwd>(x);
  else
    return V::Swap(x);
}

template <class V, bool kFwd>
inline typename V::C F(typename V::C x, typename V::C cot) {
  // forward (re c + im, im c - re), backward (re c - im, im c + re)
  return kFwd ? V::FmSubAdd(x, cot, TwiddleSwap<V, kFwd>(x)) : V::FmAddSub(x, cot, TwiddleSwap<V, kFwd>(x));
}
// The lanes that hold group 0 (the twiddle of 1). Its entries 0 and 3n/4
// stand in for cot 0 and sin 0 with 2^256 and 2^-256, and a product through
// them would overflow on values above 2^768: in those lanes such products
// give the value itself, as they would without the overflow.
enum class Unit { kNone, kFirst, kAll };

template <class V, Unit kUnit>
inline typename V::C UnitOr(typename V::C x, typename V::C product) {
  if constexpr (kUnit == Unit::kNone)
    return product;
  else if constexpr (kUnit == Unit::kAll)
    return x;
  else
    return V::FirstLaneFrom(x, product);
}

template <class V, bool kFwd, Unit kUnit = Unit::kNone>
inline typename V::C Single(typename V::C x, const Lanes<V>& w) {
  return UnitOr<V, kUnit>(x, V::Mul(F<V, kFwd>(x, w.first), w.second));
}
template <class V, bool kFwd, Unit kUnit = Unit::kNone>
inline void Pair(typename V::C x, typename V::C y, const Lanes<V>& single, const Lanes<V>& ratio,
                 typename V::C* sum, typename V::C* diff) {
  const auto fx = UnitOr<V, kUnit>(x, F<V, kFwd>(x, single.first));
  const auto fy = UnitOr<V, kUnit>(y, V::Mul(F<V, kFwd>(y, ratio.first), ratio.second));
  if constexpr (kUnit == Unit::kAll) {
    *sum = V::Add(fx, fy);
    *diff = V::Sub(fx, fy);
  } else {
    const auto s = kUnit == Unit::kFirst ? V::FirstLaneFrom(V::Set1(1.0), single.second) : single.second;
    *sum = V::Mul(V::Add(fx, fy), s);
    *diff = V::Mul(V::Sub(fx, fy), s);
  }
}

// a - i b and a + i b from one swap of b: a + (im b, -re b) and a - (im b, -re b).
template <class V>
inline void MinusPlusI(typename V::C a, typename V::C b, typename V::C* minus, typename V::C* plus) {
  const auto t = V::Swap(b);
  const auto pm = V::PlusMinus();
  *minus = V::FmAdd(t, pm, a);
  *plus = V::FnmAdd(t, pm, a);
}

// The radix-4 butterfly and the radix-8 combination of Radix4Pass.h and
// Radix8Pass.h, with each pair a -+ i b formed by multiply-adds.
template <class V, bool kFwd>
inline void Butterfly4(typename V::C a0, typename V::C a2, typename V::C s13, typename V::C d13, typename V::C* y) {
  const auto s02 = V::Add(a0, a2);
  const auto d02 = V::Sub(a0, a2);
  y[0] = V::Add(s02, s13);
  y[2] = V::Sub(s02, s13);
  MinusPlusI<V>(d02, d13, kFwd ? &y[1] : &y[3], kFwd ? &y[3] : &y[1]);
}

template <class V, bool kFwd>
inline void Combine8(const Radix8Sums<V>& s, typename V::C* y) {
  const auto ac = V::Add(s.a, s.c);
  const auto a_c = V::Sub(s.a, s.c);
  typename V::C lo, hi;
  MinusPlusI<V>(s.a_, s.c_, kFwd ? &lo : &hi, kFwd ? &hi : &lo);
  y[0] = V::Add(ac, s.p);
  y[4] = V::Sub(ac, s.p);
  MinusPlusI<V>(a_c, s.p_, kFwd ? &y[2] : &y[6], kFwd ? &y[6] : &y[2]);
  y[1] = V::Add(lo, s.q);
  y[5] = V::Sub(lo, s.q);
  MinusPlusI<V>(hi, s.q_, kFwd ? &y[3] : &y[7], kFwd ? &y[7] : &y[3]);
}

template <class V, bool kFwd>
struct WideRadix4 {
  static constexpr int kRadix = 4;
  struct Group {
    Lanes<V> w1, w2, w3;
  };
  static Group Load(const double* t, LaneIndex k, int32_t n) {
    return {V::At(t, k), V::At(t, k.Times(2)), V::At(t, k.Plus(3 * n / 4))};
  }
  static void Plain(const typename V::C* x, typename V::C* y) {
    Butterfly4<V, kFwd>(x[0], x[2], V::Add(x[1], x[3]), V::Sub(x[1], x[3]), y);
  }
  template <Unit kUnit = Unit::kNone>
  static void Run(const Group& g, const typename V::C* x, typename V::C* y) {
    typename V::C s13, d13;
    const auto a2 = Single<V, kFwd, kUnit>(x[2], g.w2);
    Pair<V, kFwd, kUnit>(x[1], x[3], g.w1, g.w3, &s13, &d13);
    Butterfly4<V, kFwd>(x[0], a2, s13, d13, y);
  }
};

template <class V, bool kFwd>
struct WideRadix8 {
  static constexpr int kRadix = 8;
  using C = typename V::C;
  struct Group {
    Lanes<V> w4, w2, r2, w1, r1, w1h, r1h;
  };
  static Group Load(const double* t, LaneIndex k, int32_t n) {
    const int32_t h = n / 8, q = 3 * n / 4;
    return {V::At(t, k.Times(4)), V::At(t, k.Times(2)), V::At(t, k.Times(2).Plus(q)), V::At(t, k),
            V::At(t, k.Plus(q)),  V::At(t, k.Plus(h)),  V::At(t, k.Plus(h + q))};
  }
  // Group 0 of a split pass: only the eighth-turns, scaled once by sin(pi/4).
  static void Plain(const C* x, C* y) {
    const C c = V::Set1(0.70710678118654752440);
    const C o1 = V::Sub(x[1], x[5]);
    const C o3 = V::Sub(x[3], x[7]);
    const C v1 = kFwd ? V::Add(o1, V::MulNegI(o1)) : V::Add(o1, V::MulI(o1));
    const C w3 = kFwd ? V::Sub(V::MulNegI(o3), o3) : V::Sub(V::MulI(o3), o3);
    Radix8Sums<V> s;
    s.a = V::Add(x[0], x[4]);
    s.a_ = V::Sub(x[0], x[4]);
    s.c = V::Add(x[2], x[6]);
    s.c_ = V::Sub(x[2], x[6]);
    const C u1 = V::Add(x[1], x[5]);
    const C u3 = V::Add(x[3], x[7]);
    s.p = V::Add(u1, u3);
    s.p_ = V::Sub(u1, u3);
    s.q = V::Mul(V::Add(v1, w3), c);
    s.q_ = V::Mul(V::Sub(v1, w3), c);
    Combine8<V, kFwd>(s, y);
  }
  // Group 0's eighth-turn entries H and 3H are true ones: its q sums stay twiddled.
  template <Unit kUnit = Unit::kNone>
  static void Run(const Group& g, const C* x, C* y) {
    Radix8Sums<V> s;
    const C e4 = Single<V, kFwd, kUnit>(x[4], g.w4);
    const C g5 = Single<V, kFwd, kUnit>(x[5], g.w4);
    const C g7 = Single<V, kFwd, kUnit>(x[7], g.w4);
    s.a = V::Add(x[0], e4);
    s.a_ = V::Sub(x[0], e4);
    Pair<V, kFwd, kUnit>(x[2], x[6], g.w2, g.r2, &s.c, &s.c_);
    Pair<V, kFwd, kUnit>(V::Add(x[1], g5), V::Add(x[3], g7), g.w1, g.r1, &s.p, &s.p_);
    Pair<V, kFwd>(V::Sub(x[1], g5), V::Sub(x[3], g7), g.w1h, g.r1h, &s.q, &s.q_);
    Combine8<V, kFwd>(s, y);
  }
};

// The butterflies of one group over its positions; kM > 0 fixes m.
template <class V, class R, bool kTwiddled, int32_t kM, Unit kUnit = Unit::kNone>
inline void GroupPositions(const double* src, double* dst, const typename R::Group* g, int32_t mArg, int32_t stride) {
  constexpr int r = R::kRadix;
  const int32_t m = kM > 0 ? kM : mArg;
  for (int32_t t = 0; t < m; t += V::kLanes) {
    typename V::C x[r], y[r];
    for (int j = 0; j < r; ++j) x[j] = V::Load(src + 2 * (j * m + t));
    if constexpr (kTwiddled)
      R::template Run<kUnit>(*g, x, y);
    else
      R::Plain(x, y);
    for (int k = 0; k < r; ++k) V::Store(dst + 2 * (k * stride + t), y[k]);
  }
}

// m >= kLanes: neighbouring positions of one group per step, the group's
// twiddles broadcast; group 0 of a first-plain pass reads no table.
template <class V, class R, bool kPlainFirst, int32_t kM>
void PositionsPass(double* in, double* out, const double* table, int32_t mArg, int32_t l) {
  constexpr int r = R::kRadix;
  const int32_t m = kM > 0 ? kM : mArg;
  const int32_t n = r * m * l;
  const int32_t stride = m * l;
  if constexpr (kPlainFirst) {
    GroupPositions<V, R, false, kM>(in, out, nullptr, m, stride);
  } else {
    const typename R::Group g = R::Load(table, {0, 0}, n);
    GroupPositions<V, R, true, kM, Unit::kAll>(in, out, &g, m, stride);
  }
  for (int32_t e = 1; e < l; ++e) {
    const typename R::Group g = R::Load(table, {e * m, 0}, n);
    GroupPositions<V, R, true, kM>(in + 2 * (r * e * m), out + 2 * (e * m), &g, m, stride);
  }
}

// m = 1: kLanes neighbouring groups per step, group 0 in the first lane of
// the first; their outputs are neighbours too. l must be a multiple of kLanes.
template <class V, class R>
void GroupsPass(double* in, double* out, const double* table, int32_t, int32_t l) {
  constexpr int r = R::kRadix;
  const int32_t n = r * l;
  {
    // The first step apart: a test inside the loop would slow every step.
    const typename R::Group g = R::Load(table, {0, 1}, n);
    typename V::C x[r], y[r];
    V::template LoadGroups<r>(in, x);
    R::template Run<Unit::kFirst>(g, x, y);
    for (int k = 0; k < r; ++k) V::Store(out + 2 * (k * l), y[k]);
  }
  for (int32_t e = V::kLanes; e < l; e += V::kLanes) {
    const typename R::Group g = R::Load(table, {e, 1}, n);
    typename V::C x[r], y[r];
    V::template LoadGroups<r>(in + 2 * (r * e), x);
    R::Run(g, x, y);
    for (int k = 0; k < r; ++k) V::Store(out + 2 * (e + k * l), y[k]);
  }
}

// 128 points as the passes 4, 4, 8 make them, in one call and four lanes
// wide, with the values between the passes in registers: the first pass
// over neighbouring positions; turned, so that the second pass's four groups
// lie side by side (on V::FirstLanePlain, whose first lane's twiddle products
// leave values as they are: group 0 untwiddled, as in the separate pass); then the
// last pass over the sixteen groups that leaves, four at a time: the second
// pass's output k feeds groups 4k ... 4k + 3 (group 0 in the first lane).
// Reads every input before it writes: in and out may be one buffer, and it
// needs no scratch.
template <class V, bool kFwd>
void Whole128(double* in, double* out, const double* table, double*) {
  static_assert(V::kLanes == 4);
  using C = typename V::C;
  using R4 = WideRadix4<V, kFwd>;
  using R4Plain0 = WideRadix4<typename V::FirstLanePlain, kFwd>;
  using R8 = WideRadix8<V, kFwd>;
  C x[32];  // x[8 j + t]: input j, position t of the second pass's four groups
  for (int b = 0; b < 8; ++b) {
    C a[4], y[4];
    for (int j = 0; j < 4; ++j) a[j] = V::Load(in + 2 * (32 * j + 4 * b));
    R4::Plain(a, y);
    V::Transpose(y, x + 4 * b);
  }
  const typename R4Plain0::Group g = R4Plain0::Load(table, {0, 8}, 128);
  C y[4][8];
  for (int t = 0; t < 8; ++t) {
    const C a[4] = {x[t], x[8 + t], x[16 + t], x[24 + t]};
    C b[4];
    R4Plain0::Run(g, a, b);
    for (int k = 0; k < 4; ++k) y[k][t] = b[k];
  }
  for (int k4 = 0; k4 < 4; ++k4) {
    const typename R8::Group h = R8::Load(table, {4 * k4, 1}, 128);
    C z[8];
    if (k4 == 0)
      R8::template Run<Unit::kFirst>(h, y[0], z);
    else
      R8::Run(h, y[k4], z);
    for (int k = 0; k < 8; ++k) V::Store(out + 2 * (4 * k4 + 16 * k), z[k]);
  }
}

}  // namespace
}  // namespace fft

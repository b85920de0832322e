// The radix-8 pass: even legs twiddled by entries 4k, 2k, 6k, odd legs
// combined first (x1 with x5, x3 with x7, both by entry 4k) and then turned by
// entries k, 3k and, with the eighth-turn folded in, k + H and 3k + 3H.
//
// A policy Tw gives the eight intermediate sums (A, A', C, C', P, P', Q, Q')
// of a twiddled group, and Tw::Plain those of an untwiddled group 0.
#pragma once

#include <cstdint>

#include "GroupZero.h"

namespace fft {

template <class A>
struct Radix8Sums {
  typename A::C a, a_, c, c_, p, p_, q, q_;
};

template <class A, bool kFwd>
inline void Radix8Combine(const Radix8Sums<A>& s, typename A::C* y) {
  const auto ac = A::Add(s.a, s.c);
  const auto a_c = A::Sub(s.a, s.c);
  const auto ip = A::MulI(s.p_);
  const auto ic = A::MulI(s.c_);
  const auto iq = A::MulI(s.q_);
  // forward: lo = A' - iC', hi = A' + iC'; backward the i-terms change sign
  const auto lo = kFwd ? A::Sub(s.a_, ic) : A::Add(s.a_, ic);
  const auto hi = kFwd ? A::Add(s.a_, ic) : A::Sub(s.a_, ic);
  y[0] = A::Add(ac, s.p);
  y[4] = A::Sub(ac, s.p);
  y[2] = kFwd ? A::Sub(a_c, ip) : A::Add(a_c, ip);
  y[6] = kFwd ? A::Add(a_c, ip) : A::Sub(a_c, ip);
  y[1] = A::Add(lo, s.q);
  y[5] = A::Sub(lo, s.q);
  y[3] = kFwd ? A::Sub(hi, iq) : A::Add(hi, iq);
  y[7] = kFwd ? A::Add(hi, iq) : A::Sub(hi, iq);
}

enum class Shape8 { kGeneral, kSplit, kLast };

// A group's sums: group 0 of a split pass untwiddled, group 0 of another
// pass by Tw::GroupZero where the policy cannot twiddle it, the rest twiddled.
template <class A, class Tw>
inline Radix8Sums<A> GroupSums(const typename Tw::Group& g, const double* table, int32_t n, const typename A::C* x,
                               bool plain, bool zero) {
  if (plain) return Tw::Plain(table, n, x);
  if constexpr (UntwiddledGroupZero<Tw>())
    if (zero) return Tw::GroupZero(table, n, x);
  return Tw::Sums(g, x);
}

template <class A, class Tw, bool kFwd, Shape8 kShape>
void Radix8Pass(double* in, double* out, const double* table, int32_t mArg, int32_t l) {
  const int32_t m = kShape == Shape8::kLast ? 1 : mArg;
  const int32_t n = 8 * m * l;
  const int32_t eighth = m * l;
  for (int32_t e = 0; e < l; ++e) {
    const double* src = in + 2 * (8 * e * m);
    double* dst = out + 2 * (e * m);
    const bool plain = kShape == Shape8::kSplit && e == 0;
    const typename Tw::Group g = Tw::LoadGroup(table, e * m, n);
    for (int32_t t = 0; t < m; ++t) {
      typename A::C x[8];
      for (int j = 0; j < 8; ++j) x[j] = A::Load(src + 2 * (j * m + t));
      const Radix8Sums<A> s = GroupSums<A, Tw>(g, table, n, x, plain, e == 0);
      typename A::C y[8];
      Radix8Combine<A, kFwd>(s, y);
      for (int k = 0; k < 8; ++k) A::Store(dst + 2 * (k * eighth + t), y[k]);
    }
  }
}

// Twiddles taken whole from a (cos, sin) table; group 0 of a split pass uses
// the two eighth-turn entries H and 3H.
template <class A, bool kFwd>
struct Radix8TableTwiddles {
  struct Group {
    typename A::W w4, w2, w6, w1, w3, w1h, w3h;
  };
  static Group LoadGroup(const double* t, int32_t k, int32_t n) {
    const int32_t h = n / 8;
    return {A::LoadTwiddle(t, 4 * k), A::LoadTwiddle(t, 2 * k),     A::LoadTwiddle(t, 6 * k),
            A::LoadTwiddle(t, k),     A::LoadTwiddle(t, 3 * k),     A::LoadTwiddle(t, k + h),
            A::LoadTwiddle(t, 3 * k + 3 * h)};
  }
  static Radix8Sums<A> Combine(typename A::C x0, typename A::C e4, typename A::C e2, typename A::C e6,
                                           typename A::C u1, typename A::C u3, typename A::C v1, typename A::C v3) {
    return {A::Add(x0, e4), A::Sub(x0, e4), A::Add(e2, e6), A::Sub(e2, e6),
            A::Add(u1, u3), A::Sub(u1, u3), A::Add(v1, v3), A::Sub(v1, v3)};
  }
  static Radix8Sums<A> Sums(const Group& g, const typename A::C* x) {
    const auto e4 = A::template Twiddle<kFwd>(x[4], g.w4);
    const auto g5 = A::template Twiddle<kFwd>(x[5], g.w4);
    const auto g7 = A::template Twiddle<kFwd>(x[7], g.w4);
    const auto e2 = A::template Twiddle<kFwd>(x[2], g.w2);
    const auto e6 = A::template Twiddle<kFwd>(x[6], g.w6);
    const auto u1 = A::template Twiddle<kFwd>(A::Add(x[1], g5), g.w1);
    const auto u3 = A::template Twiddle<kFwd>(A::Add(x[3], g7), g.w3);
    const auto v1 = A::template Twiddle<kFwd>(A::Sub(x[1], g5), g.w1h);
    const auto v3 = A::template Twiddle<kFwd>(A::Sub(x[3], g7), g.w3h);
    return Combine(x[0], e4, e2, e6, u1, u3, v1, v3);
  }
  static Radix8Sums<A> Plain(const double* t, int32_t n, const typename A::C* x) {
    const int32_t h = n / 8;
    const auto v1 = A::template Twiddle<kFwd>(A::Sub(x[1], x[5]), A::LoadTwiddle(t, h));
    const auto v3 = A::template Twiddle<kFwd>(A::Sub(x[3], x[7]), A::LoadTwiddle(t, 3 * h));
    return Combine(x[0], x[4], x[2], x[6], A::Add(x[1], x[5]), A::Add(x[3], x[7]), v1, v3);
  }
};

}  // namespace fft

// The radix-4 pass in its shapes, over an arithmetic and a twiddle policy.
//
// A twiddle policy Tw gives, for the group starting at table entry k = e m,
// the twiddled legs as (a2, s13 = a1 + a3, d13 = a1 - a3), so that sets whose
// table shares one scaling between legs 1 and 3 fit the same butterfly.
#pragma once

#include <cstdint>

#include "GroupZero.h"

namespace fft {

enum class Shape { kUniform, kFirstPlain, kLast, kQuad };

template <class A, bool kFwd>
inline void Radix4Butterfly(typename A::C a0, typename A::C a2, typename A::C s13, typename A::C d13,
                            typename A::C* y) {
  const auto s02 = A::Add(a0, a2);
  const auto d02 = A::Sub(a0, a2);
  const auto id = A::MulI(d13);
  y[0] = A::Add(s02, s13);
  y[2] = A::Sub(s02, s13);
  y[1] = kFwd ? A::Sub(d02, id) : A::Add(d02, id);
  y[3] = kFwd ? A::Add(d02, id) : A::Sub(d02, id);
}

template <class A, class Tw, bool kFwd, Shape kShape>
void Radix4Pass(double* in, double* out, const double* table, int32_t mArg, int32_t l) {
  // The last pass has m = 1 and the quad shape m = 4 fixed; m is not read then.
  const int32_t m = kShape == Shape::kLast ? 1 : kShape == Shape::kQuad ? 4 : mArg;
  const int32_t n = 4 * m * l;
  const int32_t quarter = m * l;
  for (int32_t e = 0; e < l; ++e) {
    const double* src = in + 2 * (4 * e * m);
    double* dst = out + 2 * (e * m);
    const bool plain = (kShape == Shape::kFirstPlain || UntwiddledGroupZero<Tw>()) && e == 0;
    const typename Tw::Group g = Tw::LoadGroup(table, e * m, n);
    for (int32_t t = 0; t < m; ++t) {
      const auto x0 = A::Load(src + 2 * t);
      const auto x1 = A::Load(src + 2 * (m + t));
      const auto x2 = A::Load(src + 2 * (2 * m + t));
      const auto x3 = A::Load(src + 2 * (3 * m + t));
      typename A::C a2, s13, d13;
      if (plain) {
        a2 = x2;
        s13 = A::Add(x1, x3);
        d13 = A::Sub(x1, x3);
      } else {
        Tw::Legs(g, x1, x2, x3, &a2, &s13, &d13);
      }
      typename A::C y[4];
      Radix4Butterfly<A, kFwd>(x0, a2, s13, d13, y);
      for (int k = 0; k < 4; ++k) A::Store(dst + 2 * (k * quarter + t), y[k]);
    }
  }
}

// Legs twiddled one by one with entries k, 2k, 3k of a (cos, sin) table.
template <class A, bool kFwd>
struct PlainTwiddles {
  struct Group {
    typename A::W w1, w2, w3;
  };
  static Group LoadGroup(const double* table, int32_t k, int32_t) {
    return {A::LoadTwiddle(table, k), A::LoadTwiddle(table, 2 * k), A::LoadTwiddle(table, 3 * k)};
  }
  static void Legs(const Group& g, typename A::C x1, typename A::C x2, typename A::C x3, typename A::C* a2,
                   typename A::C* s13, typename A::C* d13) {
    const auto a1 = A::template Twiddle<kFwd>(x1, g.w1);
    const auto a3 = A::template Twiddle<kFwd>(x3, g.w3);
    *a2 = A::template Twiddle<kFwd>(x2, g.w2);
    *s13 = A::Add(a1, a3);
    *d13 = A::Sub(a1, a3);
  }
};

}  // namespace fft

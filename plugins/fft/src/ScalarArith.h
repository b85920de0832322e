// Complex arithmetic on one pair of doubles, for the scalar kernel sets.
#pragma once

namespace fft {

struct ScalarArith {
  struct C {
    double re, im;
  };
  static C Load(const double* p) { return {p[0], p[1]}; }
  static void Store(double* p, C c) {
    p[0] = c.re;
    p[1] = c.im;
  }
  static C Add(C a, C b) { return {a.re + b.re, a.im + b.im}; }
  static C Sub(C a, C b) { return {a.re - b.re, a.im - b.im}; }
  static C MulI(C a) { return {-a.im, a.re}; }  // i x a

  // Twiddle products with a table entry w = (cos, sin): forward by its
  // conjugate, backward by w itself.
  using W = C;
  static W LoadTwiddle(const double* table, int k) { return Load(table + 2 * k); }
  template <bool kFwd>
  static C Twiddle(C x, W w) {
    if constexpr (kFwd)
      return {x.re * w.re + x.im * w.im, x.im * w.re - x.re * w.im};
    else
      return {x.re * w.re - x.im * w.im, x.im * w.re + x.re * w.im};
  }
};

}  // namespace fft

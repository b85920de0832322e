// Straight-line DFTs of 8 to 64 points on AVX2 registers (split radix, the
// roots as constants), two complex values per register whose lanes are two
// independent transforms; and the passes built of them: m-point DFTs of the
// interleaved subsequences, then r-point DFTs of their twiddled outputs. The
// values stay in registers between the butterflies of one DFT, so a size up
// to 2048 points crosses memory two or three times.
// Include after the target pragma of the file that instantiates it.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <utility>

namespace fft {
namespace codelet {

using C = __m256d;

[[gnu::always_inline]] inline C Load(const double* p) { return _mm256_loadu_pd(p); }
[[gnu::always_inline]] inline void Store(double* p, C c) { _mm256_storeu_pd(p, c); }
[[gnu::always_inline]] inline C Add(C a, C b) { return _mm256_add_pd(a, b); }
[[gnu::always_inline]] inline C Sub(C a, C b) { return _mm256_sub_pd(a, b); }
[[gnu::always_inline]] inline C Swap(C a) { return _mm256_permute_pd(a, 0b0101); }

// cos and sin of 2 pi j / n for 0 <= j < n, from series on at most an eighth
// of a turn, so that every constant is as exact as the table's std::cos.
struct Root {
  double c, s;
};
constexpr double kHalfPi = 1.57079632679489661923132169163975144;
// sin x (odd) or cos x by its series, the smallest terms summed first
constexpr double Series(double x, bool odd) {
  double terms[12] = {};
  double term = odd ? x : 1;
  for (int k = 0; k < 12; ++k) {
    terms[k] = term;
    term *= -x * x / ((2 * k + 1 + odd) * (2 * k + 2 + odd));
  }
  double sum = 0;
  for (int k = 11; k >= 0; --k) sum += terms[k];
  return sum;
}
constexpr Root RootOf(int j, int n) {
  const int quadrant = 4 * j / n;
  const int r = 4 * j - quadrant * n;  // the angle within the quadrant, in n-ths of a quarter turn
  const bool upper = 2 * r > n;
  const double x = kHalfPi * (upper ? n - r : r) / n;
  const double c = Series(x, upper);
  const double s = Series(x, !upper);
  switch (quadrant) {
    case 0: return {c, s};
    case 1: return {-s, c};
    case 2: return {-c, -s};
    default: return {s, -c};
  }
}

// z times e^(-+2 pi i j / n): forward (re c + im s, im c - re s), backward
// (re c - im s, im c + re s).
template <bool kFwd, int N, int J>
[[gnu::always_inline]] inline C Rotate(C z) {
  if constexpr (J == 0) {
    return z;
  } else {
    constexpr Root w = RootOf(J, N);
    const C u = _mm256_mul_pd(Swap(z), _mm256_set1_pd(w.s));
    return kFwd ? _mm256_fmsubadd_pd(z, _mm256_set1_pd(w.c), u) : _mm256_fmaddsub_pd(z, _mm256_set1_pd(w.c), u);
  }
}

// z times a root from the table: the cosines and the sines of the two
// lanes' roots, the sine positive for the backward direction; each repeated
// over its lane (two registers), or packed as the two (cos, sin) pairs in
// one register, which halves the table for two more shuffles.
template <bool kFwd, bool kPacked>
[[gnu::always_inline]] inline C Twiddle(C z, const double* root) {
  C c, s;
  if constexpr (kPacked) {
    const C w = Load(root);
    c = _mm256_movedup_pd(w);
    s = _mm256_permute_pd(w, 0b1111);
  } else {
    c = Load(root);
    s = Load(root + 4);
  }
  const C u = _mm256_mul_pd(Swap(z), s);
  return kFwd ? _mm256_fmsubadd_pd(z, c, u) : _mm256_fmaddsub_pd(z, c, u);
}

// u -+ i d forward, u +- i d backward, from one swap of d.
template <bool kFwd>
[[gnu::always_inline]] inline void MinusPlusI(C u, C d, C* minus, C* plus) {
  const C t = Swap(d);
  const C pm = _mm256_set_pd(-1.0, 1.0, -1.0, 1.0);
  *(kFwd ? minus : plus) = _mm256_fmadd_pd(t, pm, u);
  *(kFwd ? plus : minus) = _mm256_fnmadd_pd(t, pm, u);
}

template <int J>
using Index = std::integral_constant<int, J>;

// The last split-radix step k of an N-point DFT from u0 = U[k], u1 = U[k + N/4]
// of the half-size DFT U of the even inputs and z1 = Z1[k], z3 = Z3[k] of the
// quarter-size DFTs of inputs 1 and 3 (mod 4): outputs k, k + N/4, k + N/2
// and k + 3N/4 in o[0] to o[3].
template <bool kFwd, int N, int K>
[[gnu::always_inline]] inline void SplitOutputs(C u0, C u1, C z1, C z3, C* o) {
  if constexpr (8 * K == N) {
    // Eighth turns: with p = z1 + z3, q = z1 - z3 and h = sqrt(1/2), the sum
    // is h (q -+ i p) and the odd outputs are u1 -+ h (q +- i p).
    const C p = Add(z1, z3), q = Sub(z1, z3);
    C minus, plus;
    MinusPlusI<kFwd>(q, p, &minus, &plus);
    const C h = _mm256_set1_pd(0.70710678118654752440);
    o[0] = _mm256_fmadd_pd(minus, h, u0);
    o[2] = _mm256_fnmadd_pd(minus, h, u0);
    o[1] = _mm256_fnmadd_pd(plus, h, u1);
    o[3] = _mm256_fmadd_pd(plus, h, u1);
    return;
  }
  const C a = Rotate<kFwd, N, K>(z1);
  const C b = Rotate<kFwd, N, 3 * K>(z3);
  const C s = Add(a, b), d = Sub(a, b);
  o[0] = Add(u0, s);
  o[2] = Sub(u0, s);
  MinusPlusI<kFwd>(u1, d, &o[1], &o[3]);
}

// The three sub-DFTs of an N-point DFT over src(Off + S j): U (N/2 points) in
// y[0, N/2), Z1 and Z3 (N/4 points each) in y[N/2, 3N/4) and y[3N/4, N).
template <bool kFwd, int N, int S, int Off, class Src>
[[gnu::always_inline]] inline void SubDfts(const Src& src, C* y);

// y[k] = sum_j src(Off + S j) e^(-+2 pi i j k / N), y in natural order; src
// is called with Index<i> where input i is first needed, so that each input
// is loaded (and twiddled) where it is used instead of held from the start.
template <bool kFwd, int N, int S, int Off, class Src>
[[gnu::always_inline]] inline void DftFrom(const Src& src, C* y) {
  if constexpr (N == 1) {
    y[0] = src(Index<Off>{});
  } else if constexpr (N == 2) {
    const C x0 = src(Index<Off>{}), x1 = src(Index<Off + S>{});
    y[0] = Add(x0, x1);
    y[1] = Sub(x0, x1);
  } else {
    SubDfts<kFwd, N, S, Off>(src, y);
    [&]<int... K>(std::integer_sequence<int, K...>) {
      (
          [&] {
            C o[4];
            SplitOutputs<kFwd, N, K>(y[K], y[K + N / 4], y[N / 2 + K], y[3 * N / 4 + K], o);
            y[K] = o[0];
            y[K + N / 4] = o[1];
            y[K + N / 2] = o[2];
            y[K + 3 * N / 4] = o[3];
          }(),
          ...);
    }(std::make_integer_sequence<int, N / 4>{});
  }
}

template <bool kFwd, int N, int S, int Off, class Src>
[[gnu::always_inline]] inline void SubDfts(const Src& src, C* y) {
  DftFrom<kFwd, N / 2, 2 * S, Off>(src, y);
  DftFrom<kFwd, N / 4, 4 * S, Off + S>(src, y + N / 2);
  DftFrom<kFwd, N / 4, 4 * S, Off + 3 * S>(src, y + 3 * N / 4);
}

// The radix-4 butterfly of legs y0 to y3 (already turned): outputs 0 to 3.
template <bool kFwd>
[[gnu::always_inline]] inline void Butterfly4(C y0, C y1, C y2, C y3, C* o) {
  const C s02 = Add(y0, y2), d02 = Sub(y0, y2), s13 = Add(y1, y3), d13 = Sub(y1, y3);
  o[0] = Add(s02, s13);
  o[2] = Sub(s02, s13);
  MinusPlusI<kFwd>(d02, d13, &o[1], &o[3]);
}

// Outputs k, k + N/4, k + N/2, k + 3N/4 of an N-point DFT from its four
// quarter-size DFTs of the inputs j = 0, 1, 2, 3 (mod 4), radix-4 style.
template <bool kFwd, int N, int K>
[[gnu::always_inline]] inline void Radix4Outputs(const C* y, C* o) {
  Butterfly4<kFwd>(y[K], Rotate<kFwd, N, K>(y[N / 4 + K]), Rotate<kFwd, N, 2 * K>(y[N / 2 + K]),
                   Rotate<kFwd, N, 3 * K>(y[3 * N / 4 + K]), o);
}

// An N-point DFT of src(j) whose outputs go to sink in neighbouring pairs
// as they are formed: sink(k, output k, output k + 1) for even k. The last
// step is split-radix, or radix-4 with kRadix4Last: the two hold their
// values differently, and which spills less depends on the size.
template <bool kFwd, int N, bool kRadix4Last, class Src, class Sink>
[[gnu::always_inline]] inline void Dft(const Src& src, const Sink& sink) {
  static_assert(N >= 8 && (N & (N - 1)) == 0);
  C y[N];
  if constexpr (kRadix4Last) {
    DftFrom<kFwd, N / 4, 4, 0>(src, y);
    DftFrom<kFwd, N / 4, 4, 1>(src, y + N / 4);
    DftFrom<kFwd, N / 4, 4, 2>(src, y + N / 2);
    DftFrom<kFwd, N / 4, 4, 3>(src, y + 3 * N / 4);
  } else {
    SubDfts<kFwd, N, 1, 0>(src, y);
  }
  [&]<int... P>(std::integer_sequence<int, P...>) {
    (
        [&] {
          C a[4], b[4];
          if constexpr (kRadix4Last) {
            Radix4Outputs<kFwd, N, 2 * P>(y, a);
            Radix4Outputs<kFwd, N, 2 * P + 1>(y, b);
          } else {
            SplitOutputs<kFwd, N, 2 * P>(y[2 * P], y[2 * P + N / 4], y[N / 2 + 2 * P], y[3 * N / 4 + 2 * P], a);
            SplitOutputs<kFwd, N, 2 * P + 1>(y[2 * P + 1], y[2 * P + 1 + N / 4], y[N / 2 + 2 * P + 1],
                                             y[3 * N / 4 + 2 * P + 1], b);
          }
          for (int q = 0; q < 4; ++q) sink(2 * P + q * (N / 4), a[q], b[q]);
        }(),
        ...);
  }(std::make_integer_sequence<int, N / 8>{});
}

// M-point DFTs of two neighbouring subsequences, the inputs of the first at
// x + 2 kStride j; their outputs go to row (the first's) and row + 2 kGap,
// two neighbouring outputs of one row to a register.
template <bool kFwd, int M, int kStride, int kGap, bool kRadix4Last>
[[gnu::always_inline]] inline void DftPair(const double* x, double* row) {
  Dft<kFwd, M, kRadix4Last>([&](auto j) { return Load(x + 2 * kStride * j()); },
                            [&](int k, C a, C b) {
                              Store(row + 2 * k, _mm256_permute2f128_pd(a, b, 0x20));
                              Store(row + 2 * (kGap + k), _mm256_permute2f128_pd(a, b, 0x31));
                            });
}

// The first pass: the M-point DFTs of the r subsequences x[r j + i], two at
// a time; their outputs go to mid as r rows of M, row i holding subsequence
// i's DFT.
template <bool kFwd, int M, int r, bool kRadix4Last>
void NoTwiddlePass(const double* in, double* mid) {
  for (int32_t i = 0; i < r; i += 2) DftPair<kFwd, M, r, M, kRadix4Last>(in + 2 * i, mid + 2 * (i * M));
}

// The second pass: for each pair of positions t of the m-point rows, the
// rows' values twiddled by the roots of (row x position) and an R-point DFT
// across the rows; output k of it at t + m k. Reads and writes the same
// places: mid may be out. The table holds, pair by pair, the roots of each
// row but the first, as Twiddle reads them.
template <bool kFwd, int R, int m, bool kRadix4Last, bool kPacked>
void TwiddlePass(const double* mid, double* out, const double* table) {
  constexpr int kRoot = kPacked ? 4 : 8;  // doubles per row's roots
  static_assert(m % 2 == 0);
  for (int32_t t = 0; t < m; t += 2) {
    const double* w = table + kRoot * (R - 1) * (t / 2) - kRoot;
    const double* x = mid + 2 * t;
    double* y = out + 2 * t;
    Dft<kFwd, R, kRadix4Last>(
        [&](auto j) {
          if constexpr (j() == 0)
            return Load(x);
          else
            return Twiddle<kFwd, kPacked>(Load(x + 2 * m * j()), w + kRoot * j());
        },
        [&](int k, C a, C b) {
          Store(y + 2 * m * k, a);
          Store(y + 2 * m * (k + 1), b);
        });
  }
}

}  // namespace codelet
}  // namespace fft

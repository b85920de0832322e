// The fast stages' loops, built once per instruction set: the including file
// names the namespace (REVERBB_FAST_ISA). Nothing here calls an inline
// function of another header, so no out-of-line copy built for one set can
// serve callers of the other.
#include <immintrin.h>

#include <cstdint>

#include "FastStagesIsa.h"

namespace reverbb::fast::REVERBB_FAST_ISA {

namespace {

using framework::ConverterBiquad;

inline __m128d Fma(__m128d a, __m128d b, __m128d c) {
#if defined(__FMA__)
  return _mm_fmadd_pd(a, b, c);
#else
  return _mm_add_pd(_mm_mul_pd(a, b), c);
#endif
}

inline double Fma(double a, double b, double c) {
#if defined(__FMA__)
  return __builtin_fma(a, b, c);
#else
  return a * b + c;
#endif
}

inline double Abs(double x) { return x < 0.0 ? -x : x; }

// Finite and within the limit; false for NaN.
inline bool Small(double x) { return Abs(x) <= kFastLimit; }

inline bool Small(const ConverterBiquad& f) { return Small(f.x1) && Small(f.x2) && Small(f.y1) && Small(f.y2); }

inline __m128d Pair(double left, double right) { return _mm_set_pd(right, left); }
inline double Low(__m128d v) { return _mm_cvtsd_f64(v); }
inline double High(__m128d v) { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }

// Frames i and i + 1 of both sides as two (left, right) pairs, and back.
inline void LoadTwo(const double* left, const double* right, int32_t i, __m128d& first, __m128d& second) {
  const __m128d l = _mm_loadu_pd(left + i), r = _mm_loadu_pd(right + i);
  first = _mm_unpacklo_pd(l, r);
  second = _mm_unpackhi_pd(l, r);
}
inline void StoreTwo(double* left, double* right, int32_t i, __m128d first, __m128d second) {
  _mm_storeu_pd(left + i, _mm_unpacklo_pd(first, second));
  _mm_storeu_pd(right + i, _mm_unpackhi_pd(first, second));
}

// One frame of a converter filter with the step's operations; the callers
// know its values finite and small.
struct BiquadLanes {
  __m128d a1, a2, b0, b1, b2, x1, x2, y1, y2;

  BiquadLanes(const ConverterBiquad& l, const ConverterBiquad& r)
      : a1(Pair(l.a1, r.a1)),
        a2(Pair(l.a2, r.a2)),
        b0(Pair(l.b0, r.b0)),
        b1(Pair(l.b1, r.b1)),
        b2(Pair(l.b2, r.b2)),
        x1(Pair(l.x1, r.x1)),
        x2(Pair(l.x2, r.x2)),
        y1(Pair(l.y1, r.y1)),
        y2(Pair(l.y2, r.y2)) {}
  __m128d Step(__m128d u) {
    const __m128d feed = _mm_add_pd(_mm_add_pd(_mm_mul_pd(b1, x1), _mm_mul_pd(b2, x2)), _mm_mul_pd(b0, u));
    const __m128d y = _mm_sub_pd(feed, _mm_add_pd(_mm_mul_pd(a1, y1), _mm_mul_pd(a2, y2)));
    x2 = x1, x1 = u, y2 = y1, y1 = y;
    return y;
  }
  void Keep(ConverterBiquad& l, ConverterBiquad& r) const {
    l.x1 = Low(x1), l.x2 = Low(x2), l.y1 = Low(y1), l.y2 = Low(y2);
    r.x1 = High(x1), r.x2 = High(x2), r.y1 = High(y1), r.y2 = High(y2);
  }
};

// What four frames of one filter give from its state and inputs: the four
// outputs, each a sum of the variables' coefficients (the filter is linear).
// Variables: u0..u3, x1, x2, y1, y2.
struct FourFrames {
  double out[4][8];
};

FourFrames Expand(const ConverterBiquad& f) {
  FourFrames e{};
  for (int v = 0; v < 8; ++v) {
    double u[4] = {}, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    if (v < 4) u[v] = 1.0;
    if (v == 4) x1 = 1.0;
    if (v == 5) x2 = 1.0;
    if (v == 6) y1 = 1.0;
    if (v == 7) y2 = 1.0;
    for (int j = 0; j < 4; ++j) {
      const double y = f.b1 * x1 + f.b2 * x2 + f.b0 * u[j] - (f.a1 * y1 + f.a2 * y2);
      x2 = x1, x1 = u[j], y2 = y1, y1 = y;
      e.out[j][v] = y;
    }
  }
  return e;
}

// Expand of the filter's coefficients, kept from the last call on this
// thread: every filter of a converter has the same ones.
const FourFrames& ExpandKept(const ConverterBiquad& f) {
  thread_local struct {
    double a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
    bool made = false;
    FourFrames e;
  } kept;
  if (!kept.made || kept.a1 != f.a1 || kept.a2 != f.a2 || kept.b0 != f.b0 || kept.b1 != f.b1 || kept.b2 != f.b2) {
    kept.e = Expand(f);
    kept.a1 = f.a1, kept.a2 = f.a2, kept.b0 = f.b0, kept.b1 = f.b1, kept.b2 = f.b2;
    kept.made = true;
  }
  return kept.e;
}

// Coefficient v of output j, left lane from l, right from r.
inline __m128d Coefficient(const FourFrames& l, const FourFrames& r, int j, int v) {
  return Pair(l.out[j][v], r.out[j][v]);
}

}  // namespace

double MaxAbs(const double* x, int32_t n) {
  // four running maxima, so that their chains overlap; a NaN fails the
  // compare with the largest double
  int32_t i = 0;
  bool finite = true;
  double result = 0.0;
#if defined(__AVX2__)
  const __m256d sign = _mm256_set1_pd(-0.0), top = _mm256_set1_pd(1.7976931348623157e308);
  __m256d p0 = _mm256_setzero_pd(), p1 = p0, p2 = p0, p3 = p0;
  __m256d ok = _mm256_castsi256_pd(_mm256_set1_epi32(-1));
  for (; i + 16 <= n; i += 16) {
    const __m256d a0 = _mm256_andnot_pd(sign, _mm256_loadu_pd(x + i));
    const __m256d a1 = _mm256_andnot_pd(sign, _mm256_loadu_pd(x + i + 4));
    const __m256d a2 = _mm256_andnot_pd(sign, _mm256_loadu_pd(x + i + 8));
    const __m256d a3 = _mm256_andnot_pd(sign, _mm256_loadu_pd(x + i + 12));
    p0 = _mm256_max_pd(p0, a0), p1 = _mm256_max_pd(p1, a1);
    p2 = _mm256_max_pd(p2, a2), p3 = _mm256_max_pd(p3, a3);
    const __m256d all = _mm256_add_pd(_mm256_add_pd(a0, a1), _mm256_add_pd(a2, a3));
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(all, all, _CMP_ORD_Q));
  }
  const __m256d p = _mm256_max_pd(_mm256_max_pd(p0, p1), _mm256_max_pd(p2, p3));
  finite = _mm256_movemask_pd(_mm256_and_pd(ok, _mm256_cmp_pd(p, top, _CMP_LE_OQ))) == 15;
  const __m128d half = _mm_max_pd(_mm256_castpd256_pd128(p), _mm256_extractf128_pd(p, 1));
#else
  const __m128d sign = _mm_set1_pd(-0.0), top = _mm_set1_pd(1.7976931348623157e308);
  __m128d p0 = _mm_setzero_pd(), p1 = p0, p2 = p0, p3 = p0;
  __m128d ok = _mm_castsi128_pd(_mm_set1_epi32(-1));
  for (; i + 8 <= n; i += 8) {
    const __m128d a0 = _mm_andnot_pd(sign, _mm_loadu_pd(x + i));
    const __m128d a1 = _mm_andnot_pd(sign, _mm_loadu_pd(x + i + 2));
    const __m128d a2 = _mm_andnot_pd(sign, _mm_loadu_pd(x + i + 4));
    const __m128d a3 = _mm_andnot_pd(sign, _mm_loadu_pd(x + i + 6));
    p0 = _mm_max_pd(p0, a0), p1 = _mm_max_pd(p1, a1);
    p2 = _mm_max_pd(p2, a2), p3 = _mm_max_pd(p3, a3);
    const __m128d all = _mm_add_pd(_mm_add_pd(a0, a1), _mm_add_pd(a2, a3));
    ok = _mm_and_pd(ok, _mm_cmpord_pd(all, all));
  }
  const __m128d half = _mm_max_pd(_mm_max_pd(p0, p1), _mm_max_pd(p2, p3));
  finite = _mm_movemask_pd(_mm_and_pd(ok, _mm_cmple_pd(half, top))) == 3;
#endif
  result = Low(half) > High(half) ? Low(half) : High(half);
  for (; i < n; ++i) {
    const double a = Abs(x[i]);
    finite = finite && a <= 1.7976931348623157e308;
    if (a > result) result = a;
  }
  return finite ? result : __builtin_huge_val();
}

bool UpsampleFour(ConverterBiquad& l, ConverterBiquad& r, const double* inL, const double* inR, int32_t n,
                  double* outL, double* outR) {
  if (!Small(l) || !Small(r) || !(MaxAbs(inL, n) <= kFastLimit) || !(MaxAbs(inR, n) <= kFastLimit)) return false;
  if (n <= 0) return true;
  const __m128d four = _mm_set1_pd(4.0);
  // the first host frame step by step, which also takes in whatever the
  // state's inputs hold; after it they are zeros
  BiquadLanes first(l, r);
  {
    __m128d y[4];
    y[0] = first.Step(_mm_mul_pd(four, Pair(inL[0], inR[0])));
    for (int j = 1; j < 4; ++j) y[j] = first.Step(_mm_setzero_pd());
    StoreTwo(outL, outR, 0, y[0], y[1]);
    StoreTwo(outL, outR, 2, y[2], y[3]);
  }
  const FourFrames el = ExpandKept(l), er = ExpandKept(r);
  __m128d cu[4], c1[4], c2[4];
  for (int j = 0; j < 4; ++j) {
    cu[j] = Coefficient(el, er, j, 0);
    c1[j] = Coefficient(el, er, j, 6);
    c2[j] = Coefficient(el, er, j, 7);
  }
  __m128d y1 = first.y1, y2 = first.y2;
  for (int32_t k = 1; k < n; ++k) {
    const __m128d u = _mm_mul_pd(four, Pair(inL[k], inR[k]));
    __m128d y[4];
    for (int j = 0; j < 4; ++j) y[j] = Fma(c1[j], y1, Fma(c2[j], y2, _mm_mul_pd(cu[j], u)));
    y1 = y[3], y2 = y[2];
    StoreTwo(outL, outR, 4 * k, y[0], y[1]);
    StoreTwo(outL, outR, 4 * k + 2, y[2], y[3]);
  }
  first.y1 = y1, first.y2 = y2;
  first.x1 = first.x2 = _mm_setzero_pd();
  first.Keep(l, r);
  return true;
}

bool Condition(Conditioning& c, const double* l, const double* r, int32_t m, double* s) {
  if (!Small(c.previousIn) || !Small(c.previousOut) || !Small(c.state) || !(Abs(c.r) < 1.0) ||
      !(c.a >= 0.0 && c.a <= 1.0) || !(Abs(c.gain) <= 1.0))
    return false;
  const double R = c.r, R4 = (R * R) * (R * R);
  const double A = -c.gain * c.a, A4 = (A * A) * (A * A), C = c.gain * (1.0 - c.a);
  double in = c.previousIn, y = c.previousOut, st = c.state;
  int32_t i = 0;
  // four frames a step: each recursion carries one multiply-add from step to
  // step, the frames between come off it
  for (; i + 4 <= m; i += 4) {
    const double m0 = l[i] + r[i], m1 = l[i + 1] + r[i + 1], m2 = l[i + 2] + r[i + 2], m3 = l[i + 3] + r[i + 3];
    const double d0 = m0 - in, d1 = m1 - m0, d2 = m2 - m1, d3 = m3 - m2;
    in = m3;
    const double y0 = Fma(R, y, d0), y1 = Fma(R, y0, d1), y2 = Fma(R, y1, d2);
    const double y3 = Fma(R4, y, Fma(R, Fma(R, Fma(R, d0, d1), d2), d3));
    y = y3;
    const double x0 = C * y0, x1 = C * y1, x2 = C * y2, x3 = C * y3;
    const double s0 = Fma(A, st, x0), s1 = Fma(A, s0, x1), s2 = Fma(A, s1, x2);
    const double s3 = Fma(A4, st, Fma(A, Fma(A, Fma(A, x0, x1), x2), x3));
    st = s3;
    s[i] = s0, s[i + 1] = s1, s[i + 2] = s2, s[i + 3] = s3;
  }
  for (; i < m; ++i) {
    const double mono = l[i] + r[i];
    y = Fma(R, y, mono - in);
    in = mono;
    st = s[i] = Fma(A, st, C * y);
  }
  c.previousIn = in, c.previousOut = y, c.state = st;
  return true;
}

namespace {

// The down stage four frames a step: only the first one's output is kept,
// and the state moves on by all four at once.
struct DownGroups {
  __m128d kept[5], y2c[7], y3c[8];
  __m128d x1, x2, y1, y2;

  DownGroups(const BiquadLanes& f, const ConverterBiquad& l, const ConverterBiquad& r)
      : x1(f.x1), x2(f.x2), y1(f.y1), y2(f.y2) {
    const FourFrames el = ExpandKept(l), er = ExpandKept(r);
    const int keptVars[5] = {0, 4, 5, 6, 7};
    for (int v = 0; v < 5; ++v) kept[v] = Coefficient(el, er, 0, keptVars[v]);
    const int y2Vars[7] = {0, 1, 2, 4, 5, 6, 7};
    for (int v = 0; v < 7; ++v) y2c[v] = Coefficient(el, er, 2, y2Vars[v]);
    for (int v = 0; v < 8; ++v) y3c[v] = Coefficient(el, er, 3, v);
  }
  __m128d Group(__m128d v0, __m128d v1, __m128d v2, __m128d v3) {
    const __m128d in0 = Fma(kept[0], v0, Fma(kept[1], x1, _mm_mul_pd(kept[2], x2)));
    const __m128d out = Fma(kept[3], y1, Fma(kept[4], y2, in0));
    const __m128d in2 = Fma(y2c[0], v0, Fma(y2c[1], v1, Fma(y2c[2], v2, Fma(y2c[3], x1, _mm_mul_pd(y2c[4], x2)))));
    const __m128d in3 =
        Fma(y3c[0], v0, Fma(y3c[1], v1, Fma(y3c[2], v2, Fma(y3c[3], v3, Fma(y3c[4], x1, _mm_mul_pd(y3c[5], x2))))));
    const __m128d n2 = Fma(y2c[5], y1, Fma(y2c[6], y2, in2));
    const __m128d n3 = Fma(y3c[6], y1, Fma(y3c[7], y2, in3));
    x1 = v3, x2 = v2, y1 = n3, y2 = n2;
    return out;
  }
  void Keep(BiquadLanes& f) const { f.x1 = x1, f.x2 = x2, f.y1 = y1, f.y2 = y2; }
};

}  // namespace

bool FilterDownFour(ConverterBiquad& l, ConverterBiquad& r, double* left, double* right, int32_t at, int32_t k) {
  left += at, right += at;
  if (!Small(l) || !Small(r) || !(MaxAbs(left, k) <= kFastLimit) || !(MaxAbs(right, k) <= kFastLimit)) return false;
  BiquadLanes f(l, r);
  int32_t i = 0;
  auto step = [&](int32_t j) {
    __m128d u = _mm_loadh_pd(_mm_load_sd(left + j), right + j);
    u = f.Step(u);
    _mm_store_sd(left + j, u);
    _mm_storeh_pd(right + j, u);
  };
  for (; i < k && (at + i) % 4 != 0; ++i) step(i);
  if (i + 4 <= k) {
    DownGroups down(f, l, r);
    for (; i + 4 <= k; i += 4) {
      __m128d v0, v1, v2, v3;
      LoadTwo(left, right, i, v0, v1);
      LoadTwo(left, right, i + 2, v2, v3);
      const __m128d out = down.Group(v0, v1, v2, v3);
      _mm_store_sd(left + i, out);
      _mm_storeh_pd(right + i, out);
    }
    down.Keep(f);
  }
  for (; i < k; ++i) step(i);
  f.Keep(l, r);
  return true;
}

namespace {

// Two first-order recursions side by side, t = a t + x, x from each frame's
// pair by input(pair), four frames a step with one multiply-add carried.
template <class Input>
void RunFirstOrder(__m128d& t, __m128d a, const double* left, const double* right, double* outL, double* outR,
                   int32_t k, Input&& input) {
  const __m128d a4 = _mm_mul_pd(_mm_mul_pd(a, a), _mm_mul_pd(a, a));
  int32_t i = 0;
  for (; i + 4 <= k; i += 4) {
    __m128d u0, u1, u2, u3;
    LoadTwo(left, right, i, u0, u1);
    LoadTwo(left, right, i + 2, u2, u3);
    const __m128d x0 = input(u0), x1 = input(u1), x2 = input(u2), x3 = input(u3);
    const __m128d t0 = Fma(a, t, x0), t1 = Fma(a, t0, x1), t2 = Fma(a, t1, x2);
    const __m128d t3 = Fma(a4, t, Fma(a, Fma(a, Fma(a, x0, x1), x2), x3));
    t = t3;
    StoreTwo(outL, outR, i, t0, t1);
    StoreTwo(outL, outR, i + 2, t2, t3);
  }
  for (; i < k; ++i) {
    const __m128d u = _mm_loadh_pd(_mm_load_sd(left + i), right + i);
    t = Fma(a, t, input(u));
    _mm_store_sd(outL + i, t);
    _mm_storeh_pd(outR + i, t);
  }
}

inline bool PieceSmall(const double* left, const double* right, int32_t k) {
  return MaxAbs(left, k) <= kFastLimit && MaxAbs(right, k) <= kFastLimit;
}

}  // namespace

bool InterpolatePair(double e, double output[2], const double* l, const double* r, int32_t n, double* outL,
                     double* outR) {
  if (!(e >= 0.0 && e <= 1.0) || !Small(output[0]) || !Small(output[1]) || !PieceSmall(l, r, n + 1)) return false;
  // out = (first + e second) - e out: a first-order recursion on known input
  const __m128d E = _mm_set1_pd(e), a = _mm_set1_pd(-e);
  const __m128d a4 = _mm_mul_pd(_mm_mul_pd(a, a), _mm_mul_pd(a, a));
  __m128d t = Pair(output[0], output[1]);
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    // each frame's second tap is the next frame's first
    __m128d f0, f1, f2, f3;
    LoadTwo(l, r, i, f0, f1);
    LoadTwo(l, r, i + 2, f2, f3);
    const __m128d f4 = _mm_loadh_pd(_mm_load_sd(l + i + 4), r + i + 4);
    const __m128d x0 = Fma(E, f1, f0), x1 = Fma(E, f2, f1), x2 = Fma(E, f3, f2), x3 = Fma(E, f4, f3);
    const __m128d t0 = Fma(a, t, x0), t1 = Fma(a, t0, x1), t2 = Fma(a, t1, x2);
    const __m128d t3 = Fma(a4, t, Fma(a, Fma(a, Fma(a, x0, x1), x2), x3));
    t = t3;
    StoreTwo(outL, outR, i, t0, t1);
    StoreTwo(outL, outR, i + 2, t2, t3);
  }
  for (; i < n; ++i) {
    const __m128d f = _mm_loadh_pd(_mm_load_sd(l + i), r + i);
    const __m128d g = _mm_loadh_pd(_mm_load_sd(l + i + 1), r + i + 1);
    t = Fma(a, t, Fma(E, g, f));
    _mm_store_sd(outL + i, t);
    _mm_storeh_pd(outR + i, t);
  }
  output[0] = Low(t), output[1] = High(t);
  return true;
}

bool LowpassPair(double state[2], double a, double* left, double* right, int32_t k, bool inputsSmall) {
  if (!Small(state[0]) || !Small(state[1]) || !(a >= 0.0 && a <= 1.0) || !(inputsSmall || PieceSmall(left, right, k)))
    return false;
  __m128d t = Pair(state[0], state[1]);
  const __m128d b = _mm_set1_pd(1.0 - a);
  RunFirstOrder(t, _mm_set1_pd(a), left, right, left, right, k, [b](__m128d u) { return _mm_mul_pd(b, u); });
  state[0] = Low(t), state[1] = High(t);
  return true;
}

bool DcBlockPair(double r, double previousIn[2], double previousOut[2], const double* left, const double* right,
                 double* outL, double* outR, int32_t k, bool inputsSmall) {
  if (!Small(previousIn[0]) || !Small(previousIn[1]) || !Small(previousOut[0]) || !Small(previousOut[1]) ||
      !(Abs(r) < 1.0) || !(inputsSmall || PieceSmall(left, right, k)))
    return false;
  __m128d y = Pair(previousOut[0], previousOut[1]);
  __m128d in = Pair(previousIn[0], previousIn[1]);
  RunFirstOrder(y, _mm_set1_pd(r), left, right, outL, outR, k, [&in](__m128d u) {
    const __m128d d = _mm_sub_pd(u, in);
    in = u;
    return d;
  });
  previousIn[0] = Low(in), previousIn[1] = High(in);
  previousOut[0] = Low(y), previousOut[1] = High(y);
  return true;
}

bool OutputRunFour(OutputRun& o, ConverterBiquad& l, ConverterBiquad& r, const double* left, const double* right,
                   int32_t k, bool inputsSmall, double* outL, double* outR) {
  double* lineL = o.lines[0];
  double* lineR = o.lines[1];
  if (k % 4 != 0 || !Small(l) || !Small(r) || !Small(o.previousIn[0]) || !Small(o.previousIn[1]) ||
      !Small(o.previousOut[0]) || !Small(o.previousOut[1]) || !(Abs(o.r) < 1.0) || !(o.e >= 0.0 && o.e <= 1.0) ||
      !Small(o.output[0]) || !Small(o.output[1]) || !(inputsSmall || PieceSmall(left, right, k)) ||
      !PieceSmall(lineL + o.first, lineR + o.first, k + 1))
    return false;
  const __m128d R = _mm_set1_pd(o.r), R4 = _mm_mul_pd(_mm_mul_pd(R, R), _mm_mul_pd(R, R));
  const __m128d E = _mm_set1_pd(o.e), A = _mm_set1_pd(-o.e), A4 = _mm_mul_pd(_mm_mul_pd(A, A), _mm_mul_pd(A, A));
  __m128d in = Pair(o.previousIn[0], o.previousIn[1]), y = Pair(o.previousOut[0], o.previousOut[1]);
  __m128d t = Pair(o.output[0], o.output[1]);
  BiquadLanes f(l, r);
  DownGroups down(f, l, r);
  double* writeL = lineL + o.write;
  double* writeR = lineR + o.write;
  const double* tapL = lineL + o.first;
  const double* tapR = lineR + o.first;
  for (int32_t i = 0; i < k; i += 4) {
    __m128d u0, u1, u2, u3;
    LoadTwo(left, right, i, u0, u1);
    LoadTwo(left, right, i + 2, u2, u3);
    const __m128d d0 = _mm_sub_pd(u0, in), d1 = _mm_sub_pd(u1, u0), d2 = _mm_sub_pd(u2, u1), d3 = _mm_sub_pd(u3, u2);
    in = u3;
    const __m128d y0 = Fma(R, y, d0), y1 = Fma(R, y0, d1), y2 = Fma(R, y1, d2);
    const __m128d y3 = Fma(R4, y, Fma(R, Fma(R, Fma(R, d0, d1), d2), d3));
    y = y3;
    // the lines take the frames before the taps read them, as the steps do
    StoreTwo(writeL, writeR, i, y0, y1);
    StoreTwo(writeL, writeR, i + 2, y2, y3);
    // each frame's second tap is the next frame's first
    __m128d f0, f1, f2, f3;
    LoadTwo(tapL, tapR, i, f0, f1);
    LoadTwo(tapL, tapR, i + 2, f2, f3);
    const __m128d f4 = _mm_loadh_pd(_mm_load_sd(tapL + i + 4), tapR + i + 4);
    const __m128d x0 = Fma(E, f1, f0), x1 = Fma(E, f2, f1), x2 = Fma(E, f3, f2), x3 = Fma(E, f4, f3);
    const __m128d t0 = Fma(A, t, x0), t1 = Fma(A, t0, x1), t2 = Fma(A, t1, x2);
    const __m128d t3 = Fma(A4, t, Fma(A, Fma(A, Fma(A, x0, x1), x2), x3));
    t = t3;
    const __m128d out = down.Group(t0, t1, t2, t3);
    _mm_store_sd(outL + i, out);
    _mm_storeh_pd(outR + i, out);
  }
  o.previousIn[0] = Low(in), o.previousIn[1] = High(in);
  o.previousOut[0] = Low(y), o.previousOut[1] = High(y);
  o.output[0] = Low(t), o.output[1] = High(t);
  down.Keep(f);
  f.Keep(l, r);
  return true;
}

namespace {

// Frames of a host buffer as doubles, and back rounded to its type (and as
// floats, for the peaks): four at a time in the AVX2 build, two otherwise.
#if defined(__AVX2__)
constexpr int32_t kHostFrames = 4;
using Doubles = __m256d;
inline Doubles Set(double x) { return _mm256_set1_pd(x); }
inline Doubles Mul(Doubles a, Doubles b) { return _mm256_mul_pd(a, b); }
inline Doubles Add(Doubles a, Doubles b) { return _mm256_add_pd(a, b); }
inline Doubles LoadDoubles(const double* x) { return _mm256_loadu_pd(x); }
inline void StoreDoubles(double* x, Doubles v) { _mm256_storeu_pd(x, v); }
inline Doubles LoadHost(const float* x) { return _mm256_cvtps_pd(_mm_loadu_ps(x)); }
inline __m128 StoreHost(float* x, Doubles v) {
  const __m128 f = _mm256_cvtpd_ps(v);
  _mm_storeu_ps(x, f);
  return f;
}
inline __m128 StoreHost(double* x, Doubles v) {
  _mm256_storeu_pd(x, v);
  return _mm256_cvtpd_ps(v);
}
#else
constexpr int32_t kHostFrames = 2;
using Doubles = __m128d;
inline Doubles Set(double x) { return _mm_set1_pd(x); }
inline Doubles Mul(Doubles a, Doubles b) { return _mm_mul_pd(a, b); }
inline Doubles Add(Doubles a, Doubles b) { return _mm_add_pd(a, b); }
inline Doubles LoadDoubles(const double* x) { return _mm_loadu_pd(x); }
inline void StoreDoubles(double* x, Doubles v) { _mm_storeu_pd(x, v); }
inline Doubles LoadHost(const float* x) {
  return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(x))));
}
inline __m128 StoreHost(float* x, Doubles v) {
  const __m128 f = _mm_cvtpd_ps(v);
  _mm_storel_pi(reinterpret_cast<__m64*>(x), f);
  return f;
}
inline __m128 StoreHost(double* x, Doubles v) {
  _mm_storeu_pd(x, v);
  return _mm_cvtpd_ps(v);
}
#endif
inline Doubles LoadHost(const double* x) { return LoadDoubles(x); }

// The larger of the peak and |v|; as std::max, a NaN is passed over.
inline __m128 TakePeak(__m128 peak, __m128 v) { return _mm_max_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), v), peak); }
inline float Largest(__m128 peak, float most) {
  alignas(16) float p[4];
  _mm_store_ps(p, peak);
  for (float q : p) most = q > most ? q : most;
  return most;
}
inline float Magnitude(float x) { return x < 0.0f ? -x : x; }

template <class T>
float GainInputIn(T* x, double* w, double g, int32_t frames) {
  __m128 peak = _mm_setzero_ps();
  int32_t i = 0;
  for (; i + kHostFrames <= frames; i += kHostFrames) {
    peak = TakePeak(peak, StoreHost(x + i, Mul(LoadHost(x + i), Set(g))));
    StoreDoubles(w + i, LoadHost(x + i));
  }
  float most = Largest(peak, 0.0f);
  for (; i < frames; ++i) {
    const T in = static_cast<T>(x[i] * g);
    x[i] = in;
    w[i] = in;
    const float m = Magnitude(static_cast<float>(in));
    most = m > most ? m : most;
  }
  return most;
}

template <class T>
float MixOutputIn(const double* y, const T* x, T* o, double wet, double dry, double gOut, int32_t frames) {
  __m128 peak = _mm_setzero_ps();
  int32_t i = 0;
  for (; i + kHostFrames <= frames; i += kHostFrames) {
    const Doubles mixed = Add(Mul(Set(wet), LoadDoubles(y + i)), Mul(Set(dry), LoadHost(x + i)));
    peak = TakePeak(peak, StoreHost(o + i, Mul(mixed, Set(gOut))));
  }
  float most = Largest(peak, 0.0f);
  for (; i < frames; ++i) {
    const double mixed = wet * y[i] + dry * static_cast<double>(x[i]);
    const T out = static_cast<T>(mixed * gOut);
    o[i] = out;
    const float m = Magnitude(static_cast<float>(out));
    most = m > most ? m : most;
  }
  return most;
}

}  // namespace

float GainInput(float* x, double* w, double g, int32_t frames) { return GainInputIn(x, w, g, frames); }
float GainInput(double* x, double* w, double g, int32_t frames) { return GainInputIn(x, w, g, frames); }
float MixOutput(const double* y, const float* x, float* o, double wet, double dry, double gOut, int32_t frames) {
  return MixOutputIn(y, x, o, wet, dry, gOut, frames);
}
float MixOutput(const double* y, const double* x, double* o, double wet, double dry, double gOut, int32_t frames) {
  return MixOutputIn(y, x, o, wet, dry, gOut, frames);
}

}  // namespace reverbb::fast::REVERBB_FAST_ISA

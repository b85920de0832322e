#include "reverbb/FastChains.h"

#include <algorithm>
#include <cmath>
#include <immintrin.h>

#include "reverbb/FastStages.h"

namespace reverbb {

namespace {

// Reads, terms and starting states up to the fast forms' limit (1e150),
// gains of at most 1 and a map whose rows sum to at most 4 keep every value
// of a run of at most kMostChainFrames frames below 1e150 * 4^128 * a few
// hundred, about 1e230: the one-frame steps' non-finite checks could not trip
// within it, so both forms agree within rounding. A run that ends above the
// limit leaves the next one to the one-frame steps.
constexpr double kSafe = fast::kFastLimit;

struct Checks {
  double largest = 0.0;
  bool outside = false;
};

bool Stable(double g) { return std::fabs(g) <= 1.0; }

bool Safe(double x) { return std::fabs(x) <= kSafe; }

namespace narrow {

struct One {
  using T = double;
  static constexpr int32_t kWidth = 1;
  static T Load(const double* p) { return *p; }
  static void Store(double* p, T v) { *p = v; }
  static T Set(double x) { return x; }
  static T Add(T a, T b) { return a + b; }
  static T Mul(T a, T b) { return a * b; }
  static T MulAdd(T a, T b, T c) { return a * b + c; }
  static T NegMulAdd(T a, T b, T c) { return c - a * b; }
  static T Abs(T a) { return std::fabs(a); }
  static T Max(T a, T b) { return a > b ? a : b; }
  static double Largest(T a) { return a; }
  using Mask = bool;
  static Mask NoMask() { return false; }
  static Mask Outside(T a, T safe) { return !(std::fabs(a) <= safe); }
  static Mask Or(Mask a, Mask b) { return a || b; }
  static bool Any(bool a) { return a; }
};

struct Lanes {
  using T = __m128d;
  static constexpr int32_t kWidth = 2;
  static T Load(const double* p) { return _mm_loadu_pd(p); }
  static void Store(double* p, T v) { _mm_storeu_pd(p, v); }
  static T Set(double x) { return _mm_set1_pd(x); }
  static T Add(T a, T b) { return _mm_add_pd(a, b); }
  static T Mul(T a, T b) { return _mm_mul_pd(a, b); }
  static T MulAdd(T a, T b, T c) { return _mm_add_pd(_mm_mul_pd(a, b), c); }
  static T NegMulAdd(T a, T b, T c) { return _mm_sub_pd(c, _mm_mul_pd(a, b)); }
  static T Abs(T a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a); }
  static T Max(T a, T b) { return _mm_max_pd(a, b); }
  static double Largest(T a) { return _mm_cvtsd_f64(_mm_max_sd(a, _mm_unpackhi_pd(a, a))); }
  // all ones where |a| is above safe or a is not a number
  using Mask = T;
  static Mask NoMask() { return _mm_setzero_pd(); }
  static T Outside(T a, T safe) { return _mm_cmpnle_pd(Abs(a), safe); }
  static T Or(T a, T b) { return _mm_or_pd(a, b); }
  static bool Any(T a) { return _mm_movemask_pd(a) != 0; }
};

#include "chain_phases.inc"

}  // namespace narrow

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif

namespace wide {

// fused multiply-adds here, so the two forms' bits differ within rounding
struct One {
  using T = double;
  static constexpr int32_t kWidth = 1;
  static T Load(const double* p) { return *p; }
  static void Store(double* p, T v) { *p = v; }
  static T Set(double x) { return x; }
  static T Add(T a, T b) { return a + b; }
  static T Mul(T a, T b) { return a * b; }
  static T MulAdd(T a, T b, T c) { return __builtin_fma(a, b, c); }
  static T NegMulAdd(T a, T b, T c) { return __builtin_fma(-a, b, c); }
  static T Abs(T a) { return __builtin_fabs(a); }
  static T Max(T a, T b) { return a > b ? a : b; }
  static double Largest(T a) { return a; }
  using Mask = bool;
  static Mask NoMask() { return false; }
  static Mask Outside(T a, T safe) { return !(__builtin_fabs(a) <= safe); }
  static Mask Or(Mask a, Mask b) { return a || b; }
  static bool Any(bool a) { return a; }
};

struct Lanes {
  using T = __m256d;
  static constexpr int32_t kWidth = 4;
  static T Load(const double* p) { return _mm256_loadu_pd(p); }
  static void Store(double* p, T v) { _mm256_storeu_pd(p, v); }
  static T Set(double x) { return _mm256_set1_pd(x); }
  static T Add(T a, T b) { return _mm256_add_pd(a, b); }
  static T Mul(T a, T b) { return _mm256_mul_pd(a, b); }
  static T MulAdd(T a, T b, T c) { return _mm256_fmadd_pd(a, b, c); }
  static T NegMulAdd(T a, T b, T c) { return _mm256_fnmadd_pd(a, b, c); }
  static T Abs(T a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
  static T Max(T a, T b) { return _mm256_max_pd(a, b); }
  static double Largest(T a) {
    const __m128d m = _mm_max_pd(_mm256_castpd256_pd128(a), _mm256_extractf128_pd(a, 1));
    return _mm_cvtsd_f64(_mm_max_sd(m, _mm_unpackhi_pd(m, m)));
  }
  using Mask = T;
  static Mask NoMask() { return _mm256_setzero_pd(); }
  static T Outside(T a, T safe) { return _mm256_cmp_pd(Abs(a), safe, _CMP_NLE_UQ); }
  static T Or(T a, T b) { return _mm256_or_pd(a, b); }
  static bool Any(T a) { return _mm256_movemask_pd(a) != 0; }
};

#include "chain_phases.inc"

}  // namespace wide

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

}  // namespace

bool PrepareFastChains(const ChainRun& run, ChainWork& w) {
  if (!Stable(run.gIn) || !(run.a2 >= 0.0 && run.a2 <= 1.0)) return false;
  for (int32_t side = 0; side < 2; ++side) {
    if (!Stable(run.r[side])) return false;
    ChainSide& c = w.sides[side];
    double q = 1.0;
    for (int32_t a = 0; a < kChainStages; ++a) {
      const double g = run.lines[side][a].g;
      if (!Stable(g)) return false;
      if (a < 7) q *= -g;
      c.g[a] = g;
    }
    // how the side state and the mid low-pass reach the next frame
    c.b2 = 1.0 - run.a2;
    c.through = run.lines[side][7].g * run.lines[side][8].g;
    w.a2[side] = run.a2;
    w.gamma[side] = c.b2 * q * run.gIn;
    w.beta[side] = c.through * run.a2;
    w.alpha[side] = c.through * w.gamma[side];
    w.alphaR[side] = w.alpha[side] + run.r[side];
    c.e = w.e[side];
    c.f = w.f[side];
    c.s = w.s[side];
    c.t = w.t[side];
  }
  return true;
}

bool StartPreparedFastChains(const ChainRun& run, const ChainState& state, int32_t n, ChainWork& w) {
  if (n > kMostChainFrames) return false;
  w.wrapping = 0;
  for (int32_t side = 0; side < 2; ++side) {
    if (!Safe(state.s[side]) || !Safe(state.mid[side]) || !Safe(state.previousIn[side])) return false;
    // the DC blocker's last output is the side state, which the map relies on
    if (state.previousOut[side] != state.s[side]) return false;
    ChainSide& c = w.sides[side];
    c.sums = run.sums[side];
    for (int32_t a = 0; a < kChainStages; ++a) {
      const AllpassRun& line = run.lines[side][a];
      // a shorter line would read in the run what the run writes
      if (line.length < n) return false;
      // a line that wraps within the run works on a row of its slots: on
      // its own, with its first slots copied past its end where it has the
      // spare slots, else on a copy
      if (line.length - line.pos >= n) {
        c.rows[a] = line.line + line.pos;
      } else if (n <= line.spare) {
        w.wraps[w.wrapping++] = {side, a, true};
        c.rows[a] = line.line + line.pos;
      } else {
        w.wraps[w.wrapping] = {side, a, false};
        c.rows[a] = w.copies[w.wrapping++];
      }
    }
  }
  Checks checks;
  if (fast::WideInUse()) {
    wide::CopyRows(run, n, w, true);
    wide::AllTerms(w.sides, run.mono, n, checks);
  } else {
    narrow::CopyRows(run, n, w, true);
    narrow::AllTerms(w.sides, run.mono, n, checks);
  }
  return !checks.outside && checks.largest <= kSafe;
}

bool StartFastChains(const ChainRun& run, const ChainState& state, int32_t n, ChainWork& w) {
  return PrepareFastChains(run, w) && StartPreparedFastChains(run, state, n, w);
}

void FinishFastChains(const ChainRun& run, int32_t n, ChainWork& w) {
  if (fast::WideInUse()) {
    wide::AllLines(w.sides, run.mono, run.gIn, n);
    wide::CopyRows(run, n, w, false);
  } else {
    narrow::AllLines(w.sides, run.mono, run.gIn, n);
    narrow::CopyRows(run, n, w, false);
  }
}

}  // namespace reverbb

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

struct SideRun {
  const double* sums;
  double* rows[kChainStages];  // each line's slots for the run's frames, in a row
  double g[kChainStages];
  double b2;       // the mid low-pass's input gain
  double through;  // the gain of the two allpasses after it
  double* e;
  double* f;
  const double* s;
  const double* t;
};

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

// The two sides' runs over the work's buffers.
void Sides(const ChainRun& run, ChainWork& w, SideRun (&sides)[2]) {
  for (int32_t side = 0; side < 2; ++side) {
    SideRun& r = sides[side];
    r.sums = run.sums[side];
    for (int32_t a = 0; a < kChainStages; ++a) {
      r.rows[a] = w.rows[side][a];
      r.g[a] = run.lines[side][a].g;
    }
    r.b2 = 1.0 - run.a2;
    r.through = run.lines[side][7].g * run.lines[side][8].g;
    r.e = w.e[side];
    r.f = w.f[side];
    r.s = w.s[side];
    r.t = w.t[side];
  }
}

}  // namespace

bool StartFastChains(const ChainRun& run, const ChainState& state, int32_t n, ChainWork& w) {
  if (n > kMostChainFrames || !Stable(run.gIn) || !(run.a2 >= 0.0 && run.a2 <= 1.0)) return false;
  w.wrapping = 0;
  for (int32_t side = 0; side < 2; ++side) {
    if (!Stable(run.r[side]) || !Safe(state.s[side]) || !Safe(state.mid[side]) || !Safe(state.previousIn[side]))
      return false;
    // the DC blocker's last output is the side state, which the map relies on
    if (state.previousOut[side] != state.s[side]) return false;
    double q = 1.0;
    for (int32_t a = 0; a < kChainStages; ++a) {
      const AllpassRun& line = run.lines[side][a];
      // a shorter line would read in the run what the run writes
      if (!Stable(line.g) || line.length < n) return false;
      if (a < 7) q *= -line.g;
      // a line that wraps within the run works on a row of its slots: on
      // its own, with its first slots copied past its end where it has the
      // spare slots, else on a copy
      if (line.length - line.pos >= n) {
        w.rows[side][a] = line.line + line.pos;
      } else if (n <= line.spare) {
        w.wraps[w.wrapping++] = {side, a, true};
        w.rows[side][a] = line.line + line.pos;
      } else {
        w.wraps[w.wrapping] = {side, a, false};
        w.rows[side][a] = w.copies[w.wrapping++];
      }
    }
    // how the side state and the mid low-pass reach the next frame
    const double b2 = 1.0 - run.a2, through = run.lines[side][7].g * run.lines[side][8].g;
    w.a2[side] = run.a2;
    w.gamma[side] = b2 * q * run.gIn;
    w.beta[side] = through * run.a2;
    w.alpha[side] = through * w.gamma[side];
    w.alphaR[side] = w.alpha[side] + run.r[side];
  }
  SideRun sides[2];
  Sides(run, w, sides);
  Checks checks;
  if (fast::WideInUse()) {
    wide::CopyRows(run, n, w, true);
    wide::AllTerms(sides, run.mono, n, checks);
  } else {
    narrow::CopyRows(run, n, w, true);
    narrow::AllTerms(sides, run.mono, n, checks);
  }
  return !checks.outside && checks.largest <= kSafe;
}

void FinishFastChains(const ChainRun& run, int32_t n, ChainWork& w) {
  SideRun sides[2];
  Sides(run, w, sides);
  if (fast::WideInUse()) {
    wide::AllLines(sides, run.mono, run.gIn, n);
    wide::CopyRows(run, n, w, false);
  } else {
    narrow::AllLines(sides, run.mono, run.gIn, n);
    narrow::CopyRows(run, n, w, false);
  }
}

}  // namespace reverbb

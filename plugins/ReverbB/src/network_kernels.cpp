#include "reverbb/NetworkKernels.h"

#include "reverbb/FastStages.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define REVERBB_WIDE 1
#define REVERBB_AVX2 __attribute__((target("avx2")))
#endif

namespace reverbb {

namespace {

// Plain form of one allpass on one value: what the line keeps and what
// goes on.
inline double PlainStep(double* slot, double g, double u) {
  const double b = FiniteOrZero(*slot);
  *slot = u + g * b;
  return b - u;
}

inline __m128d FiniteMask2(__m128d v) {
  const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), v);
  return _mm_cmple_pd(magnitude, _mm_set1_pd(std::numeric_limits<double>::max()));
}

// Frames from..k of SumCombReads one at a time; true when every value read
// was finite.
bool SumTail(const CombRun* lines, int32_t count, double* sum, int32_t from, int32_t k) {
  bool finite = true;
  for (int32_t i = from; i < k; ++i) {
    double acc = 0.0;
    for (int32_t j = 0; j < count; ++j) {
      const double y = lines[j].read[i];
      finite = finite && std::fabs(y) <= std::numeric_limits<double>::max();
      acc += FiniteOrZero(y);
    }
    sum[i] = acc;
  }
  return finite;
}

// Two frames of the sum with every read checked; false when one was not
// finite.
inline bool SumChecked2(const CombRun* lines, int32_t count, double* sum, int32_t i) {
  bool finite = true;
  __m128d acc = _mm_setzero_pd();
  for (int32_t j = 0; j < count; ++j) {
    __m128d y = _mm_loadu_pd(lines[j].read + i);
    const __m128d ok = FiniteMask2(y);
    if (_mm_movemask_pd(ok) != 3) [[unlikely]] {
      finite = false;
      y = _mm_and_pd(ok, y);
    }
    acc = _mm_add_pd(acc, y);
  }
  _mm_storeu_pd(sum + i, acc);
  return finite;
}

// Eight frames at a time in four sums, checked through the sums, as the
// AVX2 form below.
bool SumCombReadsSse2(const CombRun* lines, int32_t count, double* sum, int32_t k) {
  bool finite = true;
  int32_t i = 0;
  for (; i + 8 <= k; i += 8) {
    __m128d a0 = _mm_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
    for (int32_t j = 0; j < count; ++j) {
      const double* r = lines[j].read + i;
      a0 = _mm_add_pd(a0, _mm_loadu_pd(r));
      a1 = _mm_add_pd(a1, _mm_loadu_pd(r + 2));
      a2 = _mm_add_pd(a2, _mm_loadu_pd(r + 4));
      a3 = _mm_add_pd(a3, _mm_loadu_pd(r + 6));
    }
    const __m128d ok =
        _mm_and_pd(_mm_and_pd(FiniteMask2(a0), FiniteMask2(a1)), _mm_and_pd(FiniteMask2(a2), FiniteMask2(a3)));
    if (_mm_movemask_pd(ok) != 3) [[unlikely]] {
      for (int32_t f = 0; f < 8; f += 2) finite = SumChecked2(lines, count, sum, i + f) && finite;
      continue;
    }
    _mm_storeu_pd(sum + i, a0);
    _mm_storeu_pd(sum + i + 2, a1);
    _mm_storeu_pd(sum + i + 4, a2);
    _mm_storeu_pd(sum + i + 6, a3);
  }
  for (; i + 2 <= k; i += 2) finite = SumChecked2(lines, count, sum, i) && finite;
  return SumTail(lines, count, sum, i, k) && finite;
}

// P pairs of lines side by side, two lines to a register: the loop filters'
// recursions overlap.
template <int P>
void StepPairs(CombRun* lines, const double* u, int32_t k) {
  const double* read[2 * P];
  double* write[2 * P];
  __m128d state[P], damping[P], oneMinusDamping[P], feedback[P];
  for (int p = 0; p < P; ++p) {
    const CombRun& a = lines[2 * p];
    const CombRun& b = lines[2 * p + 1];
    read[2 * p] = a.read, read[2 * p + 1] = b.read;
    write[2 * p] = a.write, write[2 * p + 1] = b.write;
    state[p] = _mm_set_pd(b.state, a.state);
    damping[p] = _mm_set_pd(b.damping, a.damping);
    oneMinusDamping[p] = _mm_set_pd(b.oneMinusDamping, a.oneMinusDamping);
    feedback[p] = _mm_set_pd(b.feedback, a.feedback);
  }
  for (int32_t i = 0; i < k; ++i) {
    const __m128d in = _mm_set1_pd(u[i]);
    for (int p = 0; p < P; ++p) {
      const __m128d y = FiniteOrZero2(_mm_loadh_pd(_mm_load_sd(read[2 * p] + i), read[2 * p + 1] + i));
      state[p] = FiniteOrZero2(_mm_add_pd(_mm_mul_pd(y, oneMinusDamping[p]), _mm_mul_pd(damping[p], state[p])));
      const __m128d w = _mm_add_pd(_mm_mul_pd(state[p], feedback[p]), in);
      _mm_store_sd(write[2 * p] + i, w);
      _mm_storeh_pd(write[2 * p + 1] + i, w);
    }
  }
  for (int p = 0; p < P; ++p) {
    lines[2 * p].state = _mm_cvtsd_f64(state[p]);
    lines[2 * p + 1].state = _mm_cvtsd_f64(_mm_unpackhi_pd(state[p], state[p]));
  }
}

void StepCombLinesSse2(CombRun* lines, int32_t count, const double* u, int32_t k) {
  int32_t j = 0;
  // two pairs at a time: three would spill the states out of the registers
  for (; j + 4 <= count; j += 4) StepPairs<2>(lines + j, u, k);
  for (; j < count; j += 2) StepPairs<1>(lines + j, u, k);
}

// N allpasses of a chain in one pass, in runs that wrap none of their lines:
// the values between them stay in registers. kKnown: every value the lines
// hold is known finite, so the reads go unchecked.
template <int N, bool kKnown>
void RunPlainChainSse2(AllpassRun* runs, double* x, int32_t k) {
  for (int32_t i = 0; i < k;) {
    int32_t run = k - i;
    bool vectors = true;
    for (int a = 0; a < N; ++a) {
      run = std::min(run, runs[a].length - runs[a].pos);
      vectors = vectors && runs[a].length >= 2;
    }
    int32_t j = 0;
    if (vectors) {
      __m128d g[N];
      double* at[N];
      for (int a = 0; a < N; ++a) g[a] = _mm_set1_pd(runs[a].g), at[a] = runs[a].line + runs[a].pos;
      for (; j + 2 <= run; j += 2) {
        __m128d u = _mm_loadu_pd(x + i + j);
        for (int a = 0; a < N; ++a) {
          double* slot = at[a] + j;
          __m128d b = _mm_loadu_pd(slot);
          if constexpr (!kKnown) b = FiniteOrZero2(b);
          _mm_storeu_pd(slot, _mm_add_pd(u, _mm_mul_pd(g[a], b)));
          u = _mm_sub_pd(b, u);
        }
        _mm_storeu_pd(x + i + j, u);
      }
    }
    for (; j < run; ++j) {
      double u = x[i + j];
      for (int a = 0; a < N; ++a) u = PlainStep(runs[a].line + runs[a].pos + j, runs[a].g, u);
      x[i + j] = u;
    }
    for (int a = 0; a < N; ++a) {
      runs[a].pos += run;
      if (runs[a].pos == runs[a].length) runs[a].pos = 0;
    }
    i += run;
  }
}

#if defined(REVERBB_WIDE)

REVERBB_AVX2 inline __m256d FiniteMask4(__m256d v) {
  const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
  return _mm256_cmp_pd(magnitude, _mm256_set1_pd(std::numeric_limits<double>::max()), _CMP_LE_OQ);
}

// Four frames of the sum with every read checked; false when one was not
// finite.
REVERBB_AVX2 inline bool SumChecked(const CombRun* lines, int32_t count, double* sum, int32_t i) {
  bool finite = true;
  __m256d acc = _mm256_setzero_pd();
  for (int32_t j = 0; j < count; ++j) {
    __m256d y = _mm256_loadu_pd(lines[j].read + i);
    const __m256d ok = FiniteMask4(y);
    if (_mm256_movemask_pd(ok) != 15) [[unlikely]] {
      finite = false;
      y = _mm256_and_pd(ok, y);
    }
    acc = _mm256_add_pd(acc, y);
  }
  _mm256_storeu_pd(sum + i, acc);
  return finite;
}

// Sixteen frames at a time in four sums, so that four chains of additions
// overlap; a sum is finite when all its reads are, so only the sums are
// checked, and sixteen frames with one that is not go again read by read.
REVERBB_AVX2 bool SumCombReadsAvx2(const CombRun* lines, int32_t count, double* sum, int32_t k) {
  bool finite = true;
  int32_t i = 0;
  for (; i + 16 <= k; i += 16) {
    __m256d a0 = _mm256_setzero_pd(), a1 = a0, a2 = a0, a3 = a0;
    for (int32_t j = 0; j < count; ++j) {
      const double* r = lines[j].read + i;
      a0 = _mm256_add_pd(a0, _mm256_loadu_pd(r));
      a1 = _mm256_add_pd(a1, _mm256_loadu_pd(r + 4));
      a2 = _mm256_add_pd(a2, _mm256_loadu_pd(r + 8));
      a3 = _mm256_add_pd(a3, _mm256_loadu_pd(r + 12));
    }
    const __m256d ok = _mm256_and_pd(_mm256_and_pd(FiniteMask4(a0), FiniteMask4(a1)),
                                     _mm256_and_pd(FiniteMask4(a2), FiniteMask4(a3)));
    if (_mm256_movemask_pd(ok) != 15) [[unlikely]] {
      for (int32_t f = 0; f < 16; f += 4) finite = SumChecked(lines, count, sum, i + f) && finite;
      continue;
    }
    _mm256_storeu_pd(sum + i, a0);
    _mm256_storeu_pd(sum + i + 4, a1);
    _mm256_storeu_pd(sum + i + 8, a2);
    _mm256_storeu_pd(sum + i + 12, a3);
  }
  for (; i + 4 <= k; i += 4) finite = SumChecked(lines, count, sum, i) && finite;
  return SumTail(lines, count, sum, i, k) && finite;
}

REVERBB_AVX2 inline __m256d FiniteOrZero4(__m256d v) {
  const __m256d finite = FiniteMask4(v);
  if (_mm256_movemask_pd(finite) != 15) [[unlikely]]
    return _mm256_and_pd(finite, v);
  return v;
}

REVERBB_AVX2 inline __m256d Gather(const double* const* from, int32_t i) {
  const __m128d low = _mm_loadh_pd(_mm_load_sd(from[0] + i), from[1] + i);
  const __m128d high = _mm_loadh_pd(_mm_load_sd(from[2] + i), from[3] + i);
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1);
}

REVERBB_AVX2 inline void Scatter(double* const* to, int32_t i, __m256d v) {
  const __m128d low = _mm256_castpd256_pd128(v);
  const __m128d high = _mm256_extractf128_pd(v, 1);
  _mm_store_sd(to[0] + i, low);
  _mm_storeh_pd(to[1] + i, low);
  _mm_store_sd(to[2] + i, high);
  _mm_storeh_pd(to[3] + i, high);
}

REVERBB_AVX2 inline __m256d Lanes(const CombRun* l, double CombRun::*field) {
  return _mm256_set_pd(l[3].*field, l[2].*field, l[1].*field, l[0].*field);
}

// One frame of four lines: the loop filter, then what the lines keep.
template <bool kCheckReads>
REVERBB_AVX2 inline __m256d CombStep(__m256d y, __m256d in, __m256d& state, __m256d damping, __m256d oneMinusDamping,
                                     __m256d feedback) {
  if constexpr (kCheckReads) y = FiniteOrZero4(y);
  state = FiniteOrZero4(_mm256_add_pd(_mm256_mul_pd(y, oneMinusDamping), _mm256_mul_pd(damping, state)));
  return _mm256_add_pd(_mm256_mul_pd(state, feedback), in);
}

// CombStep of finite reads without the check of the state, for a caller
// that checks the states afterwards.
REVERBB_AVX2 inline __m256d CombStepUnchecked(__m256d y, __m256d in, __m256d& state, __m256d damping,
                                              __m256d oneMinusDamping, __m256d feedback) {
  state = _mm256_add_pd(_mm256_mul_pd(y, oneMinusDamping), _mm256_mul_pd(damping, state));
  return _mm256_add_pd(_mm256_mul_pd(state, feedback), in);
}

// Rows to columns: the four frames of four lines become four frames' lines.
REVERBB_AVX2 inline void Transpose(__m256d& a, __m256d& b, __m256d& c, __m256d& d) {
  const __m256d t0 = _mm256_unpacklo_pd(a, b), t1 = _mm256_unpackhi_pd(a, b);
  const __m256d t2 = _mm256_unpacklo_pd(c, d), t3 = _mm256_unpackhi_pd(c, d);
  a = _mm256_permute2f128_pd(t0, t2, 0x20);
  b = _mm256_permute2f128_pd(t1, t3, 0x20);
  c = _mm256_permute2f128_pd(t0, t2, 0x31);
  d = _mm256_permute2f128_pd(t1, t3, 0x31);
}

// Q quads of lines side by side, four lines to a register; four frames at a
// time are read and written as rows and turned into columns in registers.
// Reads already known to be finite skip their check.
template <int Q, bool kCheckReads>
REVERBB_AVX2 void StepQuads(CombRun* lines, const double* u, int32_t k) {
  const double* read[4 * Q];
  double* write[4 * Q];
  __m256d state[Q], damping[Q], oneMinusDamping[Q], feedback[Q];
  for (int q = 0; q < Q; ++q) {
    const CombRun* l = lines + 4 * q;
    for (int j = 0; j < 4; ++j) {
      read[4 * q + j] = l[j].read;
      write[4 * q + j] = l[j].write;
    }
    state[q] = Lanes(l, &CombRun::state);
    damping[q] = Lanes(l, &CombRun::damping);
    oneMinusDamping[q] = Lanes(l, &CombRun::oneMinusDamping);
    feedback[q] = Lanes(l, &CombRun::feedback);
  }
#define REVERBB_STEP(q, y, in) \
  CombStep<kCheckReads>(y, in, state[q], damping[q], oneMinusDamping[q], feedback[q])
  int32_t i = 0;
  for (; i + 4 <= k; i += 4) {
    for (int q = 0; q < Q; ++q) {
      const double* const* r = read + 4 * q;
      __m256d f0 = _mm256_loadu_pd(r[0] + i), f1 = _mm256_loadu_pd(r[1] + i);
      __m256d f2 = _mm256_loadu_pd(r[2] + i), f3 = _mm256_loadu_pd(r[3] + i);
      Transpose(f0, f1, f2, f3);
      bool checked = kCheckReads;
      if constexpr (!kCheckReads) {
        // the four states checked once through their sum, which is finite
        // when they all are; otherwise the four frames again, step by step
        const __m256d before = state[q];
        __m256d sum;
        const __m256d y0 = f0, y1 = f1, y2 = f2, y3 = f3;
        f0 = CombStepUnchecked(f0, _mm256_broadcast_sd(u + i), state[q], damping[q], oneMinusDamping[q], feedback[q]);
        sum = state[q];
        f1 = CombStepUnchecked(f1, _mm256_broadcast_sd(u + i + 1), state[q], damping[q], oneMinusDamping[q],
                               feedback[q]);
        sum = _mm256_add_pd(sum, state[q]);
        f2 = CombStepUnchecked(f2, _mm256_broadcast_sd(u + i + 2), state[q], damping[q], oneMinusDamping[q],
                               feedback[q]);
        __m256d later = state[q];
        f3 = CombStepUnchecked(f3, _mm256_broadcast_sd(u + i + 3), state[q], damping[q], oneMinusDamping[q],
                               feedback[q]);
        later = _mm256_add_pd(later, state[q]);
        sum = _mm256_add_pd(sum, later);
        if (_mm256_movemask_pd(FiniteMask4(sum)) != 15) [[unlikely]] {
          state[q] = before;
          f0 = y0, f1 = y1, f2 = y2, f3 = y3;
          checked = true;
        }
      }
      if (checked) {
        f0 = REVERBB_STEP(q, f0, _mm256_broadcast_sd(u + i));
        f1 = REVERBB_STEP(q, f1, _mm256_broadcast_sd(u + i + 1));
        f2 = REVERBB_STEP(q, f2, _mm256_broadcast_sd(u + i + 2));
        f3 = REVERBB_STEP(q, f3, _mm256_broadcast_sd(u + i + 3));
      }
      Transpose(f0, f1, f2, f3);
      double* const* w = write + 4 * q;
      _mm256_storeu_pd(w[0] + i, f0);
      _mm256_storeu_pd(w[1] + i, f1);
      _mm256_storeu_pd(w[2] + i, f2);
      _mm256_storeu_pd(w[3] + i, f3);
    }
  }
  for (; i < k; ++i) {
    for (int q = 0; q < Q; ++q)
      Scatter(write + 4 * q, i, REVERBB_STEP(q, Gather(read + 4 * q, i), _mm256_set1_pd(u[i])));
  }
  for (int q = 0; q < Q; ++q) {
    alignas(32) double s[4];
    _mm256_store_pd(s, state[q]);
    for (int j = 0; j < 4; ++j) lines[4 * q + j].state = s[j];
  }
#undef REVERBB_STEP
}

#define REVERBB_FMA __attribute__((target("avx2,fma")))

// StepQuads in look-ahead form, for lines whose reads and states are known
// finite and small: each loop filter carries one multiply-add from four
// frames to the next, the frames between come off that chain.
template <int Q>
REVERBB_FMA void StepQuadsFast(CombRun* lines, const double* u, int32_t k) {
  const double* read[4 * Q];
  double* write[4 * Q];
  __m256d state[Q], damping[Q], damping4[Q], oneMinusDamping[Q], feedback[Q];
  for (int q = 0; q < Q; ++q) {
    const CombRun* l = lines + 4 * q;
    for (int j = 0; j < 4; ++j) {
      read[4 * q + j] = l[j].read;
      write[4 * q + j] = l[j].write;
    }
    state[q] = Lanes(l, &CombRun::state);
    damping[q] = Lanes(l, &CombRun::damping);
    const __m256d squared = _mm256_mul_pd(damping[q], damping[q]);
    damping4[q] = _mm256_mul_pd(squared, squared);
    oneMinusDamping[q] = Lanes(l, &CombRun::oneMinusDamping);
    feedback[q] = Lanes(l, &CombRun::feedback);
  }
  int32_t i = 0;
  for (; i + 4 <= k; i += 4) {
    const __m256d u0 = _mm256_broadcast_sd(u + i), u1 = _mm256_broadcast_sd(u + i + 1);
    const __m256d u2 = _mm256_broadcast_sd(u + i + 2), u3 = _mm256_broadcast_sd(u + i + 3);
    for (int q = 0; q < Q; ++q) {
      const double* const* r = read + 4 * q;
      __m256d f0 = _mm256_loadu_pd(r[0] + i), f1 = _mm256_loadu_pd(r[1] + i);
      __m256d f2 = _mm256_loadu_pd(r[2] + i), f3 = _mm256_loadu_pd(r[3] + i);
      Transpose(f0, f1, f2, f3);
      const __m256d d = damping[q], e = oneMinusDamping[q], g = feedback[q];
      const __m256d x0 = _mm256_mul_pd(f0, e), x1 = _mm256_mul_pd(f1, e);
      const __m256d x2 = _mm256_mul_pd(f2, e), x3 = _mm256_mul_pd(f3, e);
      const __m256d s0 = _mm256_fmadd_pd(d, state[q], x0);
      const __m256d s1 = _mm256_fmadd_pd(d, s0, x1);
      const __m256d s2 = _mm256_fmadd_pd(d, s1, x2);
      const __m256d ahead = _mm256_fmadd_pd(d, _mm256_fmadd_pd(d, _mm256_fmadd_pd(d, x0, x1), x2), x3);
      const __m256d s3 = _mm256_fmadd_pd(damping4[q], state[q], ahead);
      state[q] = s3;
      f0 = _mm256_fmadd_pd(s0, g, u0);
      f1 = _mm256_fmadd_pd(s1, g, u1);
      f2 = _mm256_fmadd_pd(s2, g, u2);
      f3 = _mm256_fmadd_pd(s3, g, u3);
      Transpose(f0, f1, f2, f3);
      double* const* w = write + 4 * q;
      _mm256_storeu_pd(w[0] + i, f0);
      _mm256_storeu_pd(w[1] + i, f1);
      _mm256_storeu_pd(w[2] + i, f2);
      _mm256_storeu_pd(w[3] + i, f3);
    }
  }
  for (; i < k; ++i) {
    for (int q = 0; q < Q; ++q) {
      const __m256d y = Gather(read + 4 * q, i);
      state[q] = _mm256_fmadd_pd(damping[q], state[q], _mm256_mul_pd(y, oneMinusDamping[q]));
      Scatter(write + 4 * q, i, _mm256_fmadd_pd(state[q], feedback[q], _mm256_set1_pd(u[i])));
    }
  }
  for (int q = 0; q < Q; ++q) {
    alignas(32) double s[4];
    _mm256_store_pd(s, state[q]);
    for (int j = 0; j < 4; ++j) lines[4 * q + j].state = s[j];
  }
}

REVERBB_FMA void StepCombLinesFast(CombRun* lines, int32_t count, const double* u, int32_t k) {
  int32_t j = 0;
  for (; j + 8 <= count; j += 8) StepQuadsFast<2>(lines + j, u, k);
  for (; j + 4 <= count; j += 4) StepQuadsFast<1>(lines + j, u, k);
  for (; j < count; j += 2) StepPairs<1>(lines + j, u, k);
}

// Twelve lines in one pass, each side's six reads summed on the way. The
// loop filter runs on state / (1 - d), which takes a multiplication off
// every frame: t = d t + y, and the line keeps g (1 - d) t + u.
REVERBB_FMA void SumAndStepTwelve(CombRun* lines, const double* u, int32_t k, double* left, double* right) {
  constexpr int Q = 3;
  const double* read[4 * Q];
  double* write[4 * Q];
  __m256d t[Q], damping[Q], gain[Q], oneMinusDamping[Q];
  for (int q = 0; q < Q; ++q) {
    const CombRun* l = lines + 4 * q;
    for (int j = 0; j < 4; ++j) {
      read[4 * q + j] = l[j].read;
      write[4 * q + j] = l[j].write;
    }
    damping[q] = Lanes(l, &CombRun::damping);
    oneMinusDamping[q] = Lanes(l, &CombRun::oneMinusDamping);
    t[q] = _mm256_div_pd(Lanes(l, &CombRun::state), oneMinusDamping[q]);
    gain[q] = _mm256_mul_pd(Lanes(l, &CombRun::feedback), oneMinusDamping[q]);
  }
  int32_t i = 0;
  for (; i + 4 <= k; i += 4) {
    const __m256d u0 = _mm256_broadcast_sd(u + i), u1 = _mm256_broadcast_sd(u + i + 1);
    const __m256d u2 = _mm256_broadcast_sd(u + i + 2), u3 = _mm256_broadcast_sd(u + i + 3);
    __m256d sums[2];
    for (int q = 0; q < Q; ++q) {
      const double* const* r = read + 4 * q;
      __m256d f0 = _mm256_loadu_pd(r[0] + i), f1 = _mm256_loadu_pd(r[1] + i);
      __m256d f2 = _mm256_loadu_pd(r[2] + i), f3 = _mm256_loadu_pd(r[3] + i);
      // lines 0..5 left, 6..11 right
      if (q == 0) {
        sums[0] = _mm256_add_pd(_mm256_add_pd(f0, f1), _mm256_add_pd(f2, f3));
      } else if (q == 1) {
        sums[0] = _mm256_add_pd(sums[0], _mm256_add_pd(f0, f1));
        sums[1] = _mm256_add_pd(f2, f3);
      } else {
        sums[1] = _mm256_add_pd(sums[1], _mm256_add_pd(_mm256_add_pd(f0, f1), _mm256_add_pd(f2, f3)));
      }
      Transpose(f0, f1, f2, f3);
      const __m256d d = damping[q], g = gain[q];
      const __m256d t0 = _mm256_fmadd_pd(d, t[q], f0);
      const __m256d t1 = _mm256_fmadd_pd(d, t0, f1);
      const __m256d t2 = _mm256_fmadd_pd(d, t1, f2);
      t[q] = _mm256_fmadd_pd(d, t2, f3);
      f0 = _mm256_fmadd_pd(t0, g, u0);
      f1 = _mm256_fmadd_pd(t1, g, u1);
      f2 = _mm256_fmadd_pd(t2, g, u2);
      f3 = _mm256_fmadd_pd(t[q], g, u3);
      Transpose(f0, f1, f2, f3);
      double* const* w = write + 4 * q;
      _mm256_storeu_pd(w[0] + i, f0);
      _mm256_storeu_pd(w[1] + i, f1);
      _mm256_storeu_pd(w[2] + i, f2);
      _mm256_storeu_pd(w[3] + i, f3);
    }
    _mm256_storeu_pd(left + i, sums[0]);
    _mm256_storeu_pd(right + i, sums[1]);
  }
  for (; i < k; ++i) {
    double l = 0.0, r = 0.0;
    for (int j = 0; j < 6; ++j) l += read[j][i], r += read[6 + j][i];
    left[i] = l, right[i] = r;
    for (int q = 0; q < Q; ++q) {
      t[q] = _mm256_fmadd_pd(damping[q], t[q], Gather(read + 4 * q, i));
      Scatter(write + 4 * q, i, _mm256_fmadd_pd(t[q], gain[q], _mm256_set1_pd(u[i])));
    }
  }
  for (int q = 0; q < Q; ++q) {
    alignas(32) double s[4];
    _mm256_store_pd(s, _mm256_mul_pd(t[q], oneMinusDamping[q]));
    for (int j = 0; j < 4; ++j) lines[4 * q + j].state = s[j];
  }
}

template <bool kCheckReads>
REVERBB_AVX2 void StepCombLinesAvx2(CombRun* lines, int32_t count, const double* u, int32_t k) {
  int32_t j = 0;
  // two quads at a time: three would spill the states out of the registers
  for (; j + 8 <= count; j += 8) StepQuads<2, kCheckReads>(lines + j, u, k);
  for (; j + 4 <= count; j += 4) StepQuads<1, kCheckReads>(lines + j, u, k);
  for (; j < count; j += 2) StepPairs<1>(lines + j, u, k);
}

// RunPlainChainSse2 four frames at a time.
template <int N, bool kKnown>
REVERBB_AVX2 void RunPlainChainAvx2(AllpassRun* runs, double* x, int32_t k) {
  for (int32_t i = 0; i < k;) {
    int32_t run = k - i;
    bool vectors = true;
    for (int a = 0; a < N; ++a) {
      run = std::min(run, runs[a].length - runs[a].pos);
      vectors = vectors && runs[a].length >= 4;
    }
    int32_t j = 0;
    if (vectors) {
      __m256d g[N];
      double* at[N];
      for (int a = 0; a < N; ++a) g[a] = _mm256_set1_pd(runs[a].g), at[a] = runs[a].line + runs[a].pos;
      for (; j + 4 <= run; j += 4) {
        __m256d u = _mm256_loadu_pd(x + i + j);
        for (int a = 0; a < N; ++a) {
          double* slot = at[a] + j;
          __m256d b = _mm256_loadu_pd(slot);
          if constexpr (!kKnown) b = FiniteOrZero4(b);
          _mm256_storeu_pd(slot, _mm256_add_pd(u, _mm256_mul_pd(g[a], b)));
          u = _mm256_sub_pd(b, u);
        }
        _mm256_storeu_pd(x + i + j, u);
      }
    }
    for (; j < run; ++j) {
      double u = x[i + j];
      for (int a = 0; a < N; ++a) u = PlainStep(runs[a].line + runs[a].pos + j, runs[a].g, u);
      x[i + j] = u;
    }
    for (int a = 0; a < N; ++a) {
      runs[a].pos += run;
      if (runs[a].pos == runs[a].length) runs[a].pos = 0;
    }
    i += run;
  }
}

bool DetectAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

#else

bool DetectAvx2() { return false; }

#endif

std::atomic<bool> gNarrow{false};
std::atomic<bool> gStepByStep{false};

}  // namespace

bool WideKernelsAvailable() {
  static const bool avx2 = DetectAvx2();
  return avx2;
}

void UseWideKernels(bool on) { gNarrow.store(!on, std::memory_order_relaxed); }

bool WideKernelsInUse() { return WideKernelsAvailable() && !gNarrow.load(std::memory_order_relaxed); }

void UseFastForms(bool on) { gStepByStep.store(!on, std::memory_order_relaxed); }

bool FastFormsInUse() { return !gStepByStep.load(std::memory_order_relaxed); }

#if defined(REVERBB_WIDE)
#define REVERBB_DISPATCH(name, ...) \
  (WideKernelsInUse() ? name##Avx2(__VA_ARGS__) : name##Sse2(__VA_ARGS__))
#else
#define REVERBB_DISPATCH(name, ...) name##Sse2(__VA_ARGS__)
#endif

bool SumCombReads(const CombRun* lines, int32_t count, double* sum, int32_t k) {
  return REVERBB_DISPATCH(SumCombReads, lines, count, sum, k);
}

void StepCombLines(CombRun* lines, int32_t count, const double* u, int32_t k, bool readsFinite) {
#if defined(REVERBB_WIDE)
  if (count > 0 && lines[0].fast && fast::WideInUse()) {
    StepCombLinesFast(lines, count, u, k);
    return;
  }
  if (WideKernelsInUse()) {
    if (readsFinite)
      StepCombLinesAvx2<false>(lines, count, u, k);
    else
      StepCombLinesAvx2<true>(lines, count, u, k);
    return;
  }
#endif
  StepCombLinesSse2(lines, count, u, k);
}

bool SumAndStepCombLines(CombRun* lines, int32_t count, const double* u, int32_t k, double* left, double* right) {
#if defined(REVERBB_WIDE)
  if (count != 12 || !lines[0].fast || !fast::WideInUse()) return false;
  for (int32_t j = 0; j < count; ++j)
    if (!(lines[j].oneMinusDamping > 0.0)) return false;
  SumAndStepTwelve(lines, u, k, left, right);
  return true;
#else
  return false;
#endif
}

void RunPlainAllpasses(AllpassRun* runs, int32_t count, double* x, int32_t k, bool readsFinite) {
#if defined(REVERBB_WIDE)
  const bool wide = WideKernelsInUse();
#define REVERBB_CHAIN(n, known) \
  (wide ? RunPlainChainAvx2<n, known>(runs + a, x, k) : RunPlainChainSse2<n, known>(runs + a, x, k))
#else
#define REVERBB_CHAIN(n, known) RunPlainChainSse2<n, known>(runs + a, x, k)
#endif
  // up to three allpasses of the chain at a time
  for (int32_t a = 0; a < count;) {
    const int32_t n = std::min(count - a, 3);
    if (n == 3)
      readsFinite ? REVERBB_CHAIN(3, true) : REVERBB_CHAIN(3, false);
    else if (n == 2)
      readsFinite ? REVERBB_CHAIN(2, true) : REVERBB_CHAIN(2, false);
    else
      readsFinite ? REVERBB_CHAIN(1, true) : REVERBB_CHAIN(1, false);
    a += n;
  }
#undef REVERBB_CHAIN
}

}  // namespace reverbb

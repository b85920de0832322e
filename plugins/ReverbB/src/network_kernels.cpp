#include "reverbb/NetworkKernels.h"

#include <algorithm>
#include <atomic>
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

// The frames of the next run of fused allpasses in which no line wraps.
int32_t FramesToFirstWrap(const AllpassRun* runs, int32_t count, int32_t k) {
  for (int32_t a = 0; a < count; ++a) k = std::min(k, runs[a].length - runs[a].pos);
  return k;
}

void Advance(AllpassRun* runs, int32_t count, int32_t frames) {
  for (int32_t a = 0; a < count; ++a) {
    runs[a].pos += frames;
    if (runs[a].pos >= runs[a].length) runs[a].pos = 0;
  }
}


// A run's lines at their positions and coefficients, on local copies that
// the stores into the lines cannot alias.
struct Lines {
  static constexpr int32_t kMost = 9;
  double* line[kMost];
  double g[kMost];
  int32_t count;

  Lines(const AllpassRun* runs, int32_t n) : count(std::min(n, kMost)) {
    for (int32_t a = 0; a < count; ++a) {
      line[a] = runs[a].line + runs[a].pos;
      g[a] = runs[a].g;
    }
  }
  // Frames from..n one value at a time.
  void Finish(double* x, int32_t from, int32_t n) const {
    for (int32_t i = from; i < n; ++i)
      for (int32_t a = 0; a < count; ++a) x[i] = PlainStep(line[a] + i, g[a], x[i]);
  }
};

void SumCombReadsSse2(const CombRun* lines, int32_t count, double* sum, int32_t k) {
  int32_t i = 0;
  for (; i + 2 <= k; i += 2) {
    __m128d acc = _mm_setzero_pd();
    for (int32_t j = 0; j < count; ++j) acc = _mm_add_pd(acc, FiniteOrZero2(_mm_loadu_pd(lines[j].read + i)));
    _mm_storeu_pd(sum + i, acc);
  }
  for (; i < k; ++i) {
    double acc = 0.0;
    for (int32_t j = 0; j < count; ++j) acc += FiniteOrZero(lines[j].read[i]);
    sum[i] = acc;
  }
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
  for (; j + 6 <= count; j += 6) StepPairs<3>(lines + j, u, k);
  for (; j < count; j += 2) StepPairs<1>(lines + j, u, k);
}

void RunPlainAllpassesSse2(AllpassRun* runs, int32_t count, double* x, int32_t k) {
  while (k > 0) {
    const int32_t n = FramesToFirstWrap(runs, count, k);
    const Lines at(runs, count);
    int32_t i = 0;
    for (; i + 2 <= n; i += 2) {
      __m128d v = _mm_loadu_pd(x + i);
      for (int32_t a = 0; a < count; ++a) {
        double* slot = at.line[a] + i;
        const __m128d b = FiniteOrZero2(_mm_loadu_pd(slot));
        _mm_storeu_pd(slot, _mm_add_pd(v, _mm_mul_pd(_mm_set1_pd(at.g[a]), b)));
        v = _mm_sub_pd(b, v);
      }
      _mm_storeu_pd(x + i, v);
    }
    at.Finish(x, i, n);
    Advance(runs, count, n);
    x += n;
    k -= n;
  }
}

#if defined(REVERBB_WIDE)

REVERBB_AVX2 inline __m256d FiniteOrZero4(__m256d v) {
  const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), v);
  const __m256d finite =
      _mm256_cmp_pd(magnitude, _mm256_set1_pd(std::numeric_limits<double>::max()), _CMP_LE_OQ);
  if (_mm256_movemask_pd(finite) != 15) [[unlikely]]
    return _mm256_and_pd(finite, v);
  return v;
}

REVERBB_AVX2 void SumCombReadsAvx2(const CombRun* lines, int32_t count, double* sum, int32_t k) {
  int32_t i = 0;
  for (; i + 4 <= k; i += 4) {
    __m256d acc = _mm256_setzero_pd();
    for (int32_t j = 0; j < count; ++j) acc = _mm256_add_pd(acc, FiniteOrZero4(_mm256_loadu_pd(lines[j].read + i)));
    _mm256_storeu_pd(sum + i, acc);
  }
  for (; i < k; ++i) {
    double acc = 0.0;
    for (int32_t j = 0; j < count; ++j) acc += FiniteOrZero(lines[j].read[i]);
    sum[i] = acc;
  }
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

// Q quads of lines side by side, four lines to a register.
template <int Q>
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
  for (int32_t i = 0; i < k; ++i) {
    const __m256d in = _mm256_set1_pd(u[i]);
    for (int q = 0; q < Q; ++q) {
      const __m256d y = FiniteOrZero4(Gather(read + 4 * q, i));
      state[q] = FiniteOrZero4(
          _mm256_add_pd(_mm256_mul_pd(y, oneMinusDamping[q]), _mm256_mul_pd(damping[q], state[q])));
      Scatter(write + 4 * q, i, _mm256_add_pd(_mm256_mul_pd(state[q], feedback[q]), in));
    }
  }
  for (int q = 0; q < Q; ++q) {
    alignas(32) double s[4];
    _mm256_store_pd(s, state[q]);
    for (int j = 0; j < 4; ++j) lines[4 * q + j].state = s[j];
  }
}

REVERBB_AVX2 void StepCombLinesAvx2(CombRun* lines, int32_t count, const double* u, int32_t k) {
  int32_t j = 0;
  for (; j + 12 <= count; j += 12) StepQuads<3>(lines + j, u, k);
  for (; j + 4 <= count; j += 4) StepQuads<1>(lines + j, u, k);
  for (; j < count; j += 2) StepPairs<1>(lines + j, u, k);
}

REVERBB_AVX2 void RunPlainAllpassesAvx2(AllpassRun* runs, int32_t count, double* x, int32_t k) {
  while (k > 0) {
    const int32_t n = FramesToFirstWrap(runs, count, k);
    const Lines at(runs, count);
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
      __m256d v = _mm256_loadu_pd(x + i);
      for (int32_t a = 0; a < count; ++a) {
        double* slot = at.line[a] + i;
        const __m256d b = FiniteOrZero4(_mm256_loadu_pd(slot));
        _mm256_storeu_pd(slot, _mm256_add_pd(v, _mm256_mul_pd(_mm256_set1_pd(at.g[a]), b)));
        v = _mm256_sub_pd(b, v);
      }
      _mm256_storeu_pd(x + i, v);
    }
    at.Finish(x, i, n);
    Advance(runs, count, n);
    x += n;
    k -= n;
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

}  // namespace

bool WideKernelsAvailable() {
  static const bool avx2 = DetectAvx2();
  return avx2;
}

void UseWideKernels(bool on) { gNarrow.store(!on, std::memory_order_relaxed); }

bool WideKernelsInUse() { return WideKernelsAvailable() && !gNarrow.load(std::memory_order_relaxed); }

#if defined(REVERBB_WIDE)
#define REVERBB_DISPATCH(name, ...) \
  (WideKernelsInUse() ? name##Avx2(__VA_ARGS__) : name##Sse2(__VA_ARGS__))
#else
#define REVERBB_DISPATCH(name, ...) name##Sse2(__VA_ARGS__)
#endif

void SumCombReads(const CombRun* lines, int32_t count, double* sum, int32_t k) {
  REVERBB_DISPATCH(SumCombReads, lines, count, sum, k);
}

void StepCombLines(CombRun* lines, int32_t count, const double* u, int32_t k) {
  REVERBB_DISPATCH(StepCombLines, lines, count, u, k);
}

void RunPlainAllpasses(AllpassRun* runs, int32_t count, double* x, int32_t k) {
  REVERBB_DISPATCH(RunPlainAllpasses, runs, count, x, k);
}

}  // namespace reverbb

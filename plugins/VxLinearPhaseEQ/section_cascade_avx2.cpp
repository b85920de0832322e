// The section chain on processors with AVX2 and FMA: two sections per
// register, each with its left and right channel. Pair j holds sections 2j
// (low half) and 2j + 1 (high half); in step t section s works on sample
// t - s, so the high half takes what the low half gave one step before and
// the low half what the previous pair's high half gave.
//
// The pairs are unrolled at compile time and their state stays in registers
// from the first step to the last; what differs between sections (offset,
// rounding, flush) is in per-lane constants, so no step branches on a
// section. This file is built with those instructions enabled, so all of it
// has internal linkage but the two entry points, and it calls nothing inline
// that other files share.
#include <immintrin.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "SectionCascade.h"

namespace eightband::detail {
namespace {

struct PairConstants {
  __m256d b0, b1, b2, a1, a2;
  // What the lanes add in even and odd steps: the stored offset with the
  // sign it has then, or -0.0, which leaves every value as it is.
  __m256d offEven, offOdd;
  __m256d round;  // lane mask: the output is stored as a float
  // An output is kept while floor <= |y| <= ceiling, y before its rounding:
  // band sections flush tiny values, infinities and what is no number; the
  // others only the last.
  __m256d floor, ceiling;
  __m256d index;  // each lane's section number
  // Whether either section adds an offset, rounds or flushes: the same in
  // every step, so these branches cost next to nothing.
  bool adds, rounds, roundsAll, flushes;
};

__m256d Pair(double low, double high) { return _mm256_set_pd(high, high, low, low); }

__m256d Pair(const double* low, const double* high) {
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(low)), _mm_loadu_pd(high), 1);
}

__m256d Mask(bool low, bool high) {
  return _mm256_castsi256_pd(_mm256_set_epi64x(high ? -1 : 0, high ? -1 : 0, low ? -1 : 0, low ? -1 : 0));
}

void Store(double* low, double* high, __m256d v) {
  _mm_storeu_pd(low, _mm256_castpd256_pd128(v));
  _mm_storeu_pd(high, _mm256_extractf128_pd(v, 1));
}

template <class T>
__m128d Input(const T* left, const T* right, int32_t n) {
  return _mm_set_pd(static_cast<double>(right[n]), static_cast<double>(left[n]));
}

template <class T>
void Output(T* left, T* right, int32_t n, __m128d y) {
  if constexpr (std::is_same_v<T, float>) {
    const __m128 f = _mm_cvtpd_ps(y);
    _mm_store_ss(left + n, f);
    _mm_store_ss(right + n, _mm_movehdup_ps(f));
  } else {
    _mm_storel_pd(left + n, y);
    _mm_storeh_pd(right + n, y);
  }
}

// One step of every pair. Ends: some sections have not started or have
// finished, so their state is kept as it was.
template <int P, bool Round, bool Ends, bool Odd, int... J>
[[gnu::always_inline]] inline void Step(const PairConstants* c, __m256d (&s1)[P], __m256d (&s2)[P],
                                        __m256d (&y)[P], __m128d in, int32_t t, int32_t frames,
                                        std::integer_sequence<int, J...>) {
  const __m256d sign = _mm256_set1_pd(-0.0);
  __m256d x[P];
  x[0] = _mm256_insertf128_pd(_mm256_castpd128_pd256(in), _mm256_castpd256_pd128(y[0]), 1);
  ((J > 0 ? void(x[J] = _mm256_permute2f128_pd(y[J > 0 ? J - 1 : 0], y[J], 0x21)) : void()), ...);
  [[maybe_unused]] __m256d now, first;
  if constexpr (Ends) {
    now = _mm256_set1_pd(static_cast<double>(t));
    first = _mm256_set1_pd(static_cast<double>(t - frames));
  }
  auto pair = [&](int j) __attribute__((always_inline)) {
    const PairConstants& p = c[j];
    __m256d out = _mm256_fmadd_pd(p.b0, x[j], s1[j]);
    if (p.adds) out = _mm256_add_pd(out, Odd ? p.offOdd : p.offEven);
    // Which outputs are kept is decided before the rounding, on limits that
    // the rounded value would meet (see RunChain), so the two run side by side.
    __m256d keep;
    if (p.flushes) {
      const __m256d magnitude = _mm256_andnot_pd(sign, out);
      keep = _mm256_and_pd(_mm256_cmp_pd(magnitude, p.floor, _CMP_GE_OQ),
                           _mm256_cmp_pd(magnitude, p.ceiling, _CMP_LE_OQ));
    } else {
      keep = _mm256_cmp_pd(out, out, _CMP_ORD_Q);
    }
    if constexpr (Round) {
      if (p.roundsAll)
        out = _mm256_cvtps_pd(_mm256_cvtpd_ps(out));
      else if (p.rounds)
        out = _mm256_blendv_pd(out, _mm256_cvtps_pd(_mm256_cvtpd_ps(out)), p.round);
    }
    out = _mm256_and_pd(out, keep);
    // What is stored feeds the recursion.
    // (b1 x + s2) does not wait for the output: one step less on the recursion.
    const __m256d s1Next = _mm256_fnmadd_pd(p.a1, out, _mm256_fmadd_pd(p.b1, x[j], s2[j]));
    const __m256d s2Next = _mm256_fnmadd_pd(p.a2, out, _mm256_mul_pd(p.b2, x[j]));
    if constexpr (Ends) {
      const __m256d active =
          _mm256_and_pd(_mm256_cmp_pd(p.index, now, _CMP_LE_OQ), _mm256_cmp_pd(p.index, first, _CMP_GT_OQ));
      s1[j] = _mm256_blendv_pd(s1[j], s1Next, active);
      s2[j] = _mm256_blendv_pd(s2[j], s2Next, active);
    } else {
      s1[j] = s1Next;
      s2[j] = s2Next;
    }
    y[j] = out;
  };
  (pair(J), ...);
}

template <int P, bool Round, bool HighEnd, class T>
void RunPairs(const PairConstants* c, __m256d (&state1)[P], __m256d (&state2)[P], T* left, T* right, int32_t last,
              int32_t frames) {
  constexpr auto pairs = std::make_integer_sequence<int, P>{};
  // Copies whose address nothing else has: the output's stores cannot reach
  // them, so they stay in registers.
  __m256d s1[P], s2[P], y[P];
  for (int j = 0; j < P; ++j) {
    s1[j] = state1[j];
    s2[j] = state2[j];
    y[j] = _mm256_setzero_pd();
  }
  const __m128d none = _mm_setzero_pd();
  auto emit = [&](int32_t t) {
    const __m128d end = HighEnd ? _mm256_extractf128_pd(y[P - 1], 1) : _mm256_castpd256_pd128(y[P - 1]);
    Output(left, right, t - last, end);
  };
  auto edge = [&](int32_t t, bool hasInput) {
    const __m128d in = hasInput ? Input(left, right, t) : none;
    if ((t & 1) != 0)
      Step<P, Round, true, true>(c, s1, s2, y, in, t, frames, pairs);
    else
      Step<P, Round, true, false>(c, s1, s2, y, in, t, frames, pairs);
    if (t >= last) emit(t);
  };
  // Until the last section starts, and when the block is shorter than the chain.
  const int32_t head = last < frames ? last : frames;
  int32_t t = 0;
  for (; t < head; ++t) edge(t, true);
  // Every section busy: two steps at a time, so each knows its offset's sign.
  if ((t & 1) != 0 && t < frames) {
    Step<P, Round, false, true>(c, s1, s2, y, Input(left, right, t), t, frames, pairs);
    emit(t++);
  }
  for (; t + 1 < frames; t += 2) {
    Step<P, Round, false, false>(c, s1, s2, y, Input(left, right, t), t, frames, pairs);
    emit(t);
    Step<P, Round, false, true>(c, s1, s2, y, Input(left, right, t + 1), t + 1, frames, pairs);
    emit(t + 1);
  }
  if (t < frames) {
    Step<P, Round, false, false>(c, s1, s2, y, Input(left, right, t), t, frames, pairs);
    emit(t++);
  }
  // The samples still in the chain when the input has run out.
  for (; t < frames + last; ++t) edge(t, t < frames);
  for (int j = 0; j < P; ++j) {
    state1[j] = s1[j];
    state2[j] = s2[j];
  }
}

template <class T>
bool RoundsAny(const CascadeSection* sections, int32_t count) {
  if constexpr (std::is_same_v<T, float>)
    for (int32_t s = 0; s < count; ++s)
      if (sections[s].round) return true;
  return false;
}

template <int P, class T>
void RunChain(const CascadeSection* sections, int32_t count, T* left, T* right, int32_t frames) {
  PairConstants c[P];
  __m256d s1[P], s2[P];
  // An odd chain's spare half is a section that passes nothing on; its
  // state goes to places of its own.
  const CascadeSection none{};
  double spare[2][2] = {};
  double* s1Of[2 * P];
  double* s2Of[2 * P];
  for (int s = 0; s < 2 * P; ++s) {
    SectionHistory* h = s < count ? sections[s].history : nullptr;
    s1Of[s] = h != nullptr ? h->s1 : spare[0];
    s2Of[s] = h != nullptr ? h->s2 : spare[1];
  }
  auto section = [&](int s) -> const CascadeSection& { return s < count ? sections[s] : none; };
  const bool rounding = RoundsAny<T>(sections, count);
  constexpr double kInf = std::numeric_limits<double>::infinity(), kMax = std::numeric_limits<double>::max();
  const double roundedMax = std::nextafter(0x1p128 - 0x1p103, 0.0);
  // A flushing section keeps outputs from 2^-40 to the largest finite value.
  // One whose output is rounded to a float has the limits moved to what
  // rounds onto them: from half a float step below 2^-40 (a tie rounds up,
  // to 2^-40) to just below half a step above the largest float (a tie
  // rounds to infinity).
  auto floorOf = [rounding](const CascadeSection& e) {
    return !e.flush ? 0.0 : rounding && e.round ? 0x1p-40 * (1.0 - 0x1p-25) : 0x1p-40;
  };
  auto ceilingOf = [rounding, roundedMax](const CascadeSection& e) {
    return !e.flush ? kInf : rounding && e.round ? roundedMax : kMax;
  };
  for (int j = 0; j < P; ++j) {
    const CascadeSection& lo = section(2 * j);
    const CascadeSection& hi = section(2 * j + 1);
    c[j].b0 = Pair(lo.b0, hi.b0);
    c[j].b1 = Pair(lo.b1, hi.b1);
    c[j].b2 = Pair(lo.b2, hi.b2);
    c[j].a1 = Pair(lo.a1, hi.a1);
    c[j].a2 = Pair(lo.a2, hi.a2);
    // Section s adds the stored offset with its sign turned t - s + 1 times in step t.
    auto offset = [&](const CascadeSection& e, int s, int32_t t, int lane) {
      if (e.offset == nullptr) return -0.0;
      return ((t - s + 1) & 1) != 0 ? -e.offset[lane] : e.offset[lane];
    };
    const int l = 2 * j, h = 2 * j + 1;
    c[j].offEven = _mm256_set_pd(offset(hi, h, 0, 1), offset(hi, h, 0, 0), offset(lo, l, 0, 1), offset(lo, l, 0, 0));
    c[j].offOdd = _mm256_set_pd(offset(hi, h, 1, 1), offset(hi, h, 1, 0), offset(lo, l, 1, 1), offset(lo, l, 1, 0));
    c[j].round = Mask(lo.round, hi.round);
    c[j].adds = lo.offset != nullptr || hi.offset != nullptr;
    c[j].rounds = lo.round || hi.round;
    c[j].roundsAll = lo.round && hi.round;
    c[j].flushes = lo.flush || hi.flush;
    c[j].floor = Pair(floorOf(lo), floorOf(hi));
    c[j].ceiling = Pair(ceilingOf(lo), ceilingOf(hi));
    c[j].index = Pair(double(l), double(h));
    s1[j] = Pair(s1Of[l], s1Of[h]);
    s2[j] = Pair(s2Of[l], s2Of[h]);
  }
  const int32_t last = count - 1;  // the section whose output is the chain's
  const bool highEnd = (last & 1) != 0;
  if (rounding) {
    if (highEnd)
      RunPairs<P, true, true>(c, s1, s2, left, right, last, frames);
    else
      RunPairs<P, true, false>(c, s1, s2, left, right, last, frames);
  } else {
    if (highEnd)
      RunPairs<P, false, true>(c, s1, s2, left, right, last, frames);
    else
      RunPairs<P, false, false>(c, s1, s2, left, right, last, frames);
  }
  for (int j = 0; j < P; ++j) {
    Store(s1Of[2 * j], s1Of[2 * j + 1], s1[j]);
    Store(s2Of[2 * j], s2Of[2 * j + 1], s2[j]);
  }
  // The last offset each section added: its sign turned once per sample.
  for (int s = 0; s < count; ++s)
    if (sections[s].offset != nullptr && (frames & 1) != 0)
      for (int lane = 0; lane < 2; ++lane) sections[s].offset[lane] = -sections[s].offset[lane];
}

template <class T, int... P>
void RunChainOf(int pairs, const CascadeSection* sections, int32_t count, T* left, T* right, int32_t frames,
                std::integer_sequence<int, P...>) {
  ((pairs == P + 1 ? RunChain<P + 1>(sections, count, left, right, frames) : void()), ...);
}

template <class T>
void Run(const CascadeSection* sections, int32_t count, T* left, T* right, int32_t frames) {
  constexpr int kPairs = (kMaxCascade + 1) / 2;
  RunChainOf((count + 1) / 2, sections, count, left, right, frames, std::make_integer_sequence<int, kPairs>{});
}

}  // namespace

void RunCascadeAvx2(const CascadeSection* sections, int32_t count, float* left, float* right, int32_t frames) {
  Run(sections, count, left, right, frames);
}

void RunCascadeAvx2(const CascadeSection* sections, int32_t count, double* left, double* right, int32_t frames) {
  Run(sections, count, left, right, frames);
}

}  // namespace eightband::detail

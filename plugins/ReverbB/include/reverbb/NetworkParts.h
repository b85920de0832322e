// The building blocks of the two reverb networks: damped feedback comb lines,
// diffusion allpasses, DC blockers, the gliding fractional pre-delay line and
// the oscillator that shapes its glide.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "reverbb/FastStages.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace reverbb {

// What a non-finite value becomes: 0, out of line, so that the check is a
// branch beside the recursions rather than a step in them.
[[gnu::cold, gnu::noinline]] double ZeroForNonFinite();

// Non-finite values become 0.
inline double FiniteOrZero(double x) {
  if (!(std::fabs(x) <= std::numeric_limits<double>::max())) [[unlikely]]
    return ZeroForNonFinite();
  return x;
}

#if defined(__SSE2__)
// Both lanes' non-finite values become 0, out of line as above.
[[gnu::cold, gnu::noinline]] __m128d ZeroNonFinite(__m128d v, __m128d finite);

inline __m128d FiniteOrZero2(__m128d v) {
  const __m128d magnitude = _mm_andnot_pd(_mm_set1_pd(-0.0), v);
  const __m128d finite = _mm_cmple_pd(magnitude, _mm_set1_pd(std::numeric_limits<double>::max()));
  if (_mm_movemask_pd(finite) != 3) [[unlikely]]
    return ZeroNonFinite(v, finite);
  return v;
}
#endif

// The most frames the networks take in one piece of a block: the second
// engine, whose worker hands its comb sums over piece by piece, and the
// first, whose stages pay their set-up once a piece (the longest pieces).
constexpr int32_t kChunkFrames = 256;
constexpr int32_t kLongChunkFrames = 512;

// One comb line's loop through a piece of a block: what it reads (zeros
// until it has been written through once) and writes, one slot a frame with
// no wrap, and its loop filter.
struct CombRun {
  const double* read;
  double* write;
  double state, damping, oneMinusDamping, feedback;
  // the loop filter may run in its fast form (see UseFastForm)
  bool fast;
};

// The next prime at or above n (1 and 3 count as they stand).
int32_t NextPrime(int32_t n);

class CombLine {
 public:
  static constexpr int32_t kCapacityStep = 65536;

  CombLine();
  // Restarts the line empty at the new length; grows its memory in steps of
  // 65536 values, never shrinks it.
  void SetLength(int32_t length);
  void SetFeedback(double g) { feedback_ = g; }
  // Whether the next runs may order the loop filter's arithmetic otherwise
  // (within rounding): set by an engine that knows every value the line
  // holds and takes is finite and small.
  void UseFastForm(bool on) { fast_ = on; }
  void SetDamping(double d) {
    damping_ = d;
    oneMinusDamping_ = 1.0 - d;
  }
  void Clear();
  int32_t Length() const { return length_; }
  double Feedback() const { return feedback_; }
  double Damping() const { return damping_; }
  bool Filled() const { return filled_; }
  // The most frames one run may take: each slot once, and until the line
  // has been written through once, none past its end.
  int32_t MostFrames() const { return filled_ ? length_ : length_ - pos_; }
  // A run over the next k frames, at most MostFrames; Finish hands back its
  // state. A run past the end works on a copy of the line's first slots
  // kept after its last one, copied back when it finishes.
  CombRun Start(int32_t k);
  void Finish(const CombRun& run, int32_t k);

 private:
  std::vector<double> buffer_;
  double feedback_ = 0.0;
  double state_ = 0.0;
  double damping_ = 0.0;
  double oneMinusDamping_ = 1.0;
  int32_t length_ = 1;
  int32_t pos_ = 0;
  bool filled_ = false;
  bool fast_ = false;
};

// An allpass's line and coefficient over a run of frames, on local copies;
// Step is one frame of the lattice form. spare: slots after the line's end
// that a run may fill with a copy of its first ones, to read and write
// across the end in one row.
struct AllpassRun {
  double* line;
  int32_t pos, length;
  double g;
  int32_t spare = 0;

  double Step(double u) {
    const double b = line[pos];
    const double v = u + g * b;
    const double y = FiniteOrZero(b - g * v);
    line[pos] = v;
    if (++pos >= length) pos = 0;
    return y;
  }
};

class DiffusionAllpass {
 public:
  // Keeps the line's ringing: the old line is run on silence and its results
  // fill the new one (zeros first when growing, the oldest dropped when
  // shrinking).
  void SetLength(int32_t length);
  void SetCoefficient(double g) { g_ = g; }
  double Coefficient() const { return g_; }
  void Clear();
  int32_t Length() const { return length_; }
  AllpassRun Start() { return {buffer_.data(), pos_, length_, g_, kSpare}; }
  void Finish(const AllpassRun& run) { pos_ = run.pos; }

  // slots kept after the end for runs that wrap the line: as many as the
  // longest run of the fast chains
  static constexpr int32_t kSpare = 128;

 private:
  std::vector<double> buffer_ = std::vector<double>(1 + kSpare, 0.0);
  double g_ = 0.7;
  int32_t length_ = 1;
  int32_t pos_ = 0;
};

struct DcBlocker {
  double r = 0.0;
  double previousIn = 0.0;
  double previousOut = 0.0;

  double Step(double x) {
    const double y = FiniteOrZero((x - previousIn) + r * previousOut);
    previousIn = x;
    previousOut = y;
    return y;
  }
  void Clear() { previousIn = previousOut = 0.0; }
};

#if defined(__SSE2__)
// Two DC blockers, one to a lane, each doing DcBlocker::Step's operations.
struct DcBlockerPair {
  __m128d r, previousIn, previousOut;

  DcBlockerPair(const DcBlocker& a, const DcBlocker& b)
      : r(_mm_set_pd(b.r, a.r)),
        previousIn(_mm_set_pd(b.previousIn, a.previousIn)),
        previousOut(_mm_set_pd(b.previousOut, a.previousOut)) {}
  __m128d Step(__m128d x) {
    const __m128d y = FiniteOrZero2(_mm_add_pd(_mm_sub_pd(x, previousIn), _mm_mul_pd(r, previousOut)));
    previousIn = x;
    previousOut = y;
    return y;
  }
  void Keep(DcBlocker& a, DcBlocker& b) const {
    a.previousIn = _mm_cvtsd_f64(previousIn);
    a.previousOut = _mm_cvtsd_f64(previousOut);
    b.previousIn = _mm_cvtsd_f64(_mm_unpackhi_pd(previousIn, previousIn));
    b.previousOut = _mm_cvtsd_f64(_mm_unpackhi_pd(previousOut, previousOut));
  }
};
#endif

// The pole radius of a DC blocker with cut-off f at rate.
double DcBlockerRadius(double f, double rate);

// A delay whose length follows a position p in -1..1: (p + 1) x half samples,
// with allpass interpolation between whole samples.
class PreDelayLine {
 public:
  // Replaces the memory: int(internal rate x 0.508) / 2 is the half span.
  void Resize(double internalRate);
  void Clear();
  // One frame of one line: the form the two-line steps below follow.
  double Step(double u, double p) {
    if (capacity_ == 0) return u;
    const double d = (p + 1.0) * halfD_;
    const auto b = static_cast<int32_t>(d);  // d >= 0: truncation is the floor
    const double e = 1.0 - (d - b);
    int32_t i1 = read_ - b;
    if (i1 < 0) i1 += capacity_;
    int32_t i0 = i1 - 1;
    if (i0 < 0) i0 += capacity_;
    double* line = buffer_.data();
    double result;
    if (b <= 0) {
      result = u;
    } else {
      if (b >= capacity_) {
        const double m = line[write_];
        output_ = m + (m - output_) * 0.5;
      } else {
        output_ = line[i0] + (line[i1] - output_) * e;
      }
      output_ = FiniteOrZero(output_);
      result = output_;
    }
    // read starts one span ahead, so it moves in step with write, modulo the span
    if (++read_ >= capacity_) read_ -= capacity_;
    line[write_] = u;
    if (++write_ >= capacity_) write_ = 0;
    return result;
  }

#if defined(__SSE2__)
  // A left and a right line stepped together, lane 0 left: the two are
  // resized, cleared and stepped together, so one set of positions serves
  // both, and each lane does Step's operations.
  struct BothCursor {
    __m128d output;
    int32_t read, write;
  };
  static BothCursor StartBoth(const PreDelayLine& l, const PreDelayLine& r) {
    return {_mm_set_pd(r.output_, l.output_), l.read_, l.write_};
  }
  static __m128d StepBoth(PreDelayLine& l, PreDelayLine& r, BothCursor& at, __m128d u, double p) {
    const int32_t capacity = l.capacity_;
    if (capacity == 0) return u;
    const double d = (p + 1.0) * l.halfD_;
    const auto b = static_cast<int32_t>(d);
    const double e = 1.0 - (d - b);
    int32_t i1 = at.read - b;
    if (i1 < 0) i1 += capacity;
    int32_t i0 = i1 - 1;
    if (i0 < 0) i0 += capacity;
    double* left = l.buffer_.data();
    double* right = r.buffer_.data();
    __m128d result = u;
    if (b > 0) {
      if (b >= capacity) {
        const __m128d m = _mm_loadh_pd(_mm_load_sd(left + at.write), right + at.write);
        at.output = _mm_add_pd(m, _mm_mul_pd(_mm_sub_pd(m, at.output), _mm_set1_pd(0.5)));
      } else {
        const __m128d first = _mm_loadh_pd(_mm_load_sd(left + i0), right + i0);
        const __m128d second = _mm_loadh_pd(_mm_load_sd(left + i1), right + i1);
        at.output = _mm_add_pd(first, _mm_mul_pd(_mm_sub_pd(second, at.output), _mm_set1_pd(e)));
      }
      at.output = FiniteOrZero2(at.output);
      result = at.output;
    }
    if (++at.read >= capacity) at.read -= capacity;
    _mm_store_sd(left + at.write, u);
    _mm_storeh_pd(right + at.write, u);
    if (++at.write >= capacity) at.write = 0;
    return result;
  }
  // Whether StepBoth at position p hands its input straight on: no delay.
  static bool PassesThrough(const PreDelayLine& l, double p) {
    return l.capacity_ == 0 || static_cast<int32_t>((p + 1.0) * l.halfD_) <= 0;
  }
  // k frames of StepBoth at such a position: each side's input goes on as it
  // is, and into the lines.
  static void StoreBoth(PreDelayLine& l, PreDelayLine& r, BothCursor& at, const double* left, const double* right,
                        int32_t k) {
    const int32_t capacity = l.capacity_;
    if (capacity == 0 || k <= 0) return;
    for (int32_t i = 0; i < k;) {
      const int32_t n = std::min(k - i, capacity - at.write);
      std::copy(left + i, left + i + n, l.buffer_.data() + at.write);
      std::copy(right + i, right + i + n, r.buffer_.data() + at.write);
      at.write += n;
      if (at.write >= capacity) at.write = 0;
      i += n;
    }
    at.read = (at.read + k) % capacity;
  }
  // StepBoth over a run of frames at one position that reads between two
  // samples of the lines: the taps are worked out once and move a slot a
  // frame. Start fails for other positions, where StepBoth serves.
  struct SteadyTaps {
    __m128d e;
    int32_t first, second;
  };
  static bool StartSteady(const PreDelayLine& l, const BothCursor& at, double p, SteadyTaps* taps) {
    const int32_t capacity = l.capacity_;
    const double d = (p + 1.0) * l.halfD_;
    const auto b = static_cast<int32_t>(d);
    if (b <= 0 || b >= capacity) return false;
    int32_t i1 = at.read - b;
    if (i1 < 0) i1 += capacity;
    int32_t i0 = i1 - 1;
    if (i0 < 0) i0 += capacity;
    *taps = {_mm_set1_pd(1.0 - (d - b)), i0, i1};
    return true;
  }
  // Frames, at most k, before a tap or the write slot wraps.
  static int32_t SteadyFrames(const PreDelayLine& l, const BothCursor& at, const SteadyTaps& taps, int32_t k) {
    const int32_t capacity = l.capacity_;
    return std::min({k, capacity - taps.first, capacity - taps.second, capacity - at.write});
  }
  // Frame i of a run that SteadyFrames allows.
  static __m128d StepSteady(PreDelayLine& l, PreDelayLine& r, const BothCursor& at, const SteadyTaps& taps,
                            __m128d& output, int32_t i, __m128d u) {
    double* left = l.buffer_.data();
    double* right = r.buffer_.data();
    const int32_t i0 = taps.first + i, i1 = taps.second + i, w = at.write + i;
    const __m128d first = _mm_loadh_pd(_mm_load_sd(left + i0), right + i0);
    const __m128d second = _mm_loadh_pd(_mm_load_sd(left + i1), right + i1);
    output = FiniteOrZero2(_mm_add_pd(first, _mm_mul_pd(_mm_sub_pd(second, output), taps.e)));
    _mm_store_sd(left + w, u);
    _mm_storeh_pd(right + w, u);
    return output;
  }
  // n frames of StepSteady in the fast form of FastStages.h, inputs from and
  // results into left, right: the inputs are stored first, which is as the
  // steps leave them, since the taps reach only slots behind the write slot.
  // False where it does not take the run (nothing but the stores done).
  // stored: the inputs are in the lines' write slots already (WriteSlots).
  static bool StepSteadyFast(PreDelayLine& l, PreDelayLine& r, const BothCursor& at, const SteadyTaps& taps,
                             __m128d& output, int32_t n, double* left, double* right, bool stored = false) {
    if (taps.second != taps.first + 1) return false;
    if (!stored) {
      std::copy(left, left + n, l.buffer_.data() + at.write);
      std::copy(right, right + n, r.buffer_.data() + at.write);
    }
    double out[2] = {_mm_cvtsd_f64(output), _mm_cvtsd_f64(_mm_unpackhi_pd(output, output))};
    if (!fast::InterpolatePair(_mm_cvtsd_f64(taps.e), out, l.buffer_.data() + taps.first,
                               r.buffer_.data() + taps.first, n, left, right))
      return false;
    output = _mm_set_pd(out[1], out[0]);
    return true;
  }
  // The lines' memory, for a fast form that steps both over a steady run.
  static double* Slots(PreDelayLine& l) { return l.buffer_.data(); }
  // The slots the next frames' inputs go to, as many as SteadyFrames allows.
  static double* WriteSlots(PreDelayLine& l, const BothCursor& at) { return l.buffer_.data() + at.write; }
  // Moves the cursor and taps on by the n frames of a run.
  static void FinishSteady(const PreDelayLine& l, BothCursor& at, SteadyTaps& taps, int32_t n) {
    const int32_t capacity = l.capacity_;
    auto wrap = [capacity](int32_t x) { return x >= capacity ? x - capacity : x; };
    taps.first = wrap(taps.first + n);
    taps.second = wrap(taps.second + n);
    at.write = wrap(at.write + n);
    at.read = (at.read + n) % capacity;
  }

  static void KeepBoth(PreDelayLine& l, PreDelayLine& r, const BothCursor& at) {
    l.output_ = _mm_cvtsd_f64(at.output);
    r.output_ = _mm_cvtsd_f64(_mm_unpackhi_pd(at.output, at.output));
    l.read_ = r.read_ = at.read;
    l.write_ = r.write_ = at.write;
  }
#endif

 private:
  std::vector<double> buffer_;
  double output_ = 0.0;
  double halfD_ = 0.0;
  int32_t half_ = 0;
  int32_t capacity_ = 0;
  int32_t read_ = 0;
  int32_t write_ = 0;
};

// A unit phasor rotated once per step; its sine runs the pre-delay glide.
class GlideOscillator {
 public:
  void Start(double cyclesPerSample);
  double Step();

 private:
  double re_ = 1.0, im_ = 0.0;
  double cosW_ = 1.0, sinW_ = 0.0;
  int32_t counter_ = 0;
};

}  // namespace reverbb

#include <algorithm>
#include <array>
#include <cmath>

#include "reverbb/NetworkParts.h"

namespace reverbb {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

int32_t NextPrime(int32_t n) {
  for (;;) {
    if (n == 2) return n;
    if (n % 2 == 0) {
      ++n;
      continue;
    }
    const auto limit = static_cast<int32_t>(std::sqrt(static_cast<double>(n))) + 1;
    bool divisible = false;
    for (int32_t j = 3; j < limit && !divisible; j += 2) divisible = n % j == 0;
    if (!divisible) return n;
    ++n;
  }
}

CombLine::CombLine() : buffer_(kCapacityStep, 0.0) {}

void CombLine::SetLength(int32_t length) {
  length = std::max(1, length);
  if (static_cast<size_t>(length) > buffer_.size()) {
    const size_t steps = (static_cast<size_t>(length) + kCapacityStep - 1) / kCapacityStep;
    buffer_.assign(steps * kCapacityStep, 0.0);
  }
  length_ = length;
  pos_ = 0;
  state_ = 0.0;
  filled_ = false;
}

void CombLine::Clear() {
  std::fill(buffer_.begin(), buffer_.begin() + length_, 0.0);
  pos_ = 0;
  state_ = 0.0;
  filled_ = false;
}

namespace {
// What a line that has not been written through once reads.
constexpr std::array<double, kChunkFrames> kSilence{};
}  // namespace

CombRun CombLine::Start() {
  double* at = buffer_.data() + pos_;
  return {filled_ ? at : kSilence.data(), at, state_, damping_, oneMinusDamping_, feedback_};
}

void CombLine::Finish(const CombRun& run, int32_t k) {
  state_ = run.state;
  pos_ += k;
  if (pos_ >= length_) {
    pos_ = 0;
    filled_ = true;
  }
}

namespace {
// volatile: the callers must not learn the answer and fold the check back
// into their recursions
volatile double gZero = 0.0;
}  // namespace

double ZeroForNonFinite() { return gZero; }

#if defined(__SSE2__)
__m128d ZeroNonFinite(__m128d v, __m128d finite) { return _mm_and_pd(finite, v); }

// Two lines to a register, three pairs side by side: the same arithmetic
// per line as one at a time, with the loop filters' recursions overlapping.
void RunSixCombs(CombRun* lines, const double* u, double* sum, int32_t k, bool first) {
  const double* read[6];
  double* write[6];
  __m128d state[3], damping[3], oneMinusDamping[3], feedback[3];
  for (size_t j = 0; j < 6; ++j) {
    read[j] = lines[j].read;
    write[j] = lines[j].write;
  }
  for (size_t p = 0; p < 3; ++p) {
    const CombRun& a = lines[2 * p];
    const CombRun& b = lines[2 * p + 1];
    state[p] = _mm_set_pd(b.state, a.state);
    damping[p] = _mm_set_pd(b.damping, a.damping);
    oneMinusDamping[p] = _mm_set_pd(b.oneMinusDamping, a.oneMinusDamping);
    feedback[p] = _mm_set_pd(b.feedback, a.feedback);
  }
  for (int32_t i = 0; i < k; ++i) {
    const __m128d in = _mm_set1_pd(u[i]);
    double acc = first ? 0.0 : sum[i];
    for (size_t p = 0; p < 3; ++p) {
      const __m128d y = FiniteOrZero2(_mm_loadh_pd(_mm_load_sd(read[2 * p] + i), read[2 * p + 1] + i));
      const __m128d st =
          FiniteOrZero2(_mm_add_pd(_mm_mul_pd(y, oneMinusDamping[p]), _mm_mul_pd(damping[p], state[p])));
      state[p] = st;
      const __m128d w = _mm_add_pd(_mm_mul_pd(st, feedback[p]), in);
      _mm_store_sd(write[2 * p] + i, w);
      _mm_storeh_pd(write[2 * p + 1] + i, w);
      acc += _mm_cvtsd_f64(y);
      acc += _mm_cvtsd_f64(_mm_unpackhi_pd(y, y));
    }
    sum[i] = acc;
  }
  for (size_t p = 0; p < 3; ++p) {
    lines[2 * p].state = _mm_cvtsd_f64(state[p]);
    lines[2 * p + 1].state = _mm_cvtsd_f64(_mm_unpackhi_pd(state[p], state[p]));
  }
}
#else
void RunSixCombs(CombRun* lines, const double* u, double* sum, int32_t k, bool first) {
  for (int32_t i = 0; i < k; ++i) {
    const double in = u[i];
    double acc = first ? 0.0 : sum[i];
    for (size_t j = 0; j < 6; ++j) {
      CombRun& line = lines[j];
      const double y = FiniteOrZero(line.read[i]);
      line.state = FiniteOrZero(y * line.oneMinusDamping + line.damping * line.state);
      line.write[i] = line.state * line.feedback + in;
      acc += y;
    }
    sum[i] = acc;
  }
}
#endif

void DiffusionAllpass::RunPlain(double* x, int32_t k) {
  const auto length = static_cast<int32_t>(buffer_.size());
  const double g = g_;
  while (k > 0) {
    const int32_t run = std::min(k, length - pos_);
    double* line = buffer_.data() + pos_;
    int32_t i = 0;
#if defined(__SSE2__)
    // two frames at a time: the line and the block never overlap
    const __m128d g2 = _mm_set1_pd(g);
    for (; i + 2 <= run; i += 2) {
      const __m128d b = FiniteOrZero2(_mm_loadu_pd(line + i));
      const __m128d u = _mm_loadu_pd(x + i);
      _mm_storeu_pd(line + i, _mm_add_pd(u, _mm_mul_pd(g2, b)));
      _mm_storeu_pd(x + i, _mm_sub_pd(b, u));
    }
#endif
    for (; i < run; ++i) {
      const double b = FiniteOrZero(line[i]);
      const double u = x[i];
      line[i] = u + g * b;
      x[i] = b - u;
    }
    pos_ += run;
    if (pos_ >= length) pos_ = 0;
    x += run;
    k -= run;
  }
}

void DiffusionAllpass::SetLength(int32_t length) {
  length = std::max(1, length);
  const auto old = static_cast<int32_t>(buffer_.size());
  if (length == old) return;
  std::vector<double> ringing(static_cast<size_t>(old));
  LatticeRun run = StartLattice();
  for (double& r : ringing) r = run.Step(0.0);
  std::vector<double> line(static_cast<size_t>(length), 0.0);
  if (length > old)
    std::copy(ringing.begin(), ringing.end(), line.end() - old);
  else
    std::copy(ringing.end() - length, ringing.end(), line.begin());
  buffer_ = std::move(line);
  pos_ = 0;
}

void DiffusionAllpass::Clear() {
  std::fill(buffer_.begin(), buffer_.end(), 0.0);
  pos_ = 0;
}

double DcBlockerRadius(double f, double rate) {
  const double w = 2.0 * kPi * f / rate;
  const double s3 = std::sqrt(3.0);
  return (s3 - 2.0 * std::sin(w)) / (s3 * std::cos(w) + std::sin(w));
}

void PreDelayLine::Resize(double internalRate) {
  half_ = static_cast<int32_t>(internalRate * 508.0 / 1000.0) / 2;
  halfD_ = half_;
  capacity_ = 2 * half_;
  buffer_.assign(static_cast<size_t>(capacity_), 0.0);
  Clear();
}

void PreDelayLine::Clear() {
  std::fill(buffer_.begin(), buffer_.end(), 0.0);
  output_ = 0.0;
  write_ = 0;
  read_ = capacity_;
}

void GlideOscillator::Start(double cyclesPerSample) {
  const double w = 2.0 * kPi * cyclesPerSample;
  cosW_ = std::cos(w);
  sinW_ = std::sin(w);
  if (!std::isfinite(cosW_) || !std::isfinite(sinW_)) cosW_ = sinW_ = 0.0;
  re_ = 1.0;
  im_ = 0.0;
  counter_ = 0;
}

double GlideOscillator::Step() {
  const double previous = std::clamp(im_, -1.0, 1.0);
  double re = cosW_ * re_ - sinW_ * im_;
  double im = cosW_ * im_ + sinW_ * re_;
  re_ = std::isfinite(re) ? re : 0.0;
  im_ = std::isfinite(im) ? im : 0.0;
  if (counter_++ > 10000) {
    counter_ = 0;
    const double length = std::hypot(re_, im_);
    if (length > 0.0) {
      re_ /= length;
      im_ /= length;
    }
  }
  return previous;
}

}  // namespace reverbb

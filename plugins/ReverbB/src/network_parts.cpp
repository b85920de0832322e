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
  // room for a run's worth of slots past the end
  const size_t needed = static_cast<size_t>(length) + kLongChunkFrames;
  if (needed > buffer_.size()) {
    const size_t steps = (needed + kCapacityStep - 1) / kCapacityStep;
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
constexpr std::array<double, kLongChunkFrames> kSilence{};
}  // namespace

CombRun CombLine::Start(int32_t k) {
  double* at = buffer_.data() + pos_;
  const int32_t past = pos_ + k - length_;
  if (past > 0) std::copy(buffer_.begin(), buffer_.begin() + past, buffer_.begin() + length_);
  return {filled_ ? at : kSilence.data(), at, state_, damping_, oneMinusDamping_, feedback_, fast_};
}

void CombLine::Finish(const CombRun& run, int32_t k) {
  state_ = run.state;
  pos_ += k;
  if (pos_ >= length_) {
    const int32_t past = pos_ - length_;
    std::copy(buffer_.begin() + length_, buffer_.begin() + length_ + past, buffer_.begin());
    pos_ = past;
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
#endif

void DiffusionAllpass::SetLength(int32_t length) {
  length = std::max(1, length);
  const int32_t old = length_;
  if (length == old) return;
  std::vector<double> ringing(static_cast<size_t>(old));
  AllpassRun run = Start();
  for (double& r : ringing) r = run.Step(0.0);
  std::vector<double> line(static_cast<size_t>(length + kSpare), 0.0);
  if (length > old)
    std::copy(ringing.begin(), ringing.end(), line.begin() + (length - old));
  else
    std::copy(ringing.end() - length, ringing.end(), line.begin());
  buffer_ = std::move(line);
  length_ = length;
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

#include <algorithm>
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

void DiffusionAllpass::SetLength(int32_t length) {
  length = std::max(1, length);
  const auto old = static_cast<int32_t>(buffer_.size());
  if (length == old) return;
  std::vector<double> ringing(static_cast<size_t>(old));
  for (double& r : ringing) r = StepLattice(0.0);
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

double PreDelayLine::Step(double u, double p) {
  if (capacity_ == 0) return u;
  const double d = (p + 1.0) * halfD_;
  const auto b = static_cast<int32_t>(d);  // d >= 0: truncation is the floor
  const double e = 1.0 - (d - b);
  int32_t i1 = read_ - b;
  if (i1 < 0) i1 += capacity_;
  int32_t i0 = i1 - 1;
  if (i0 < 0) i0 += capacity_;
  double result;
  if (b <= 0) {
    result = u;
  } else {
    if (b >= capacity_) {
      const double m = buffer_[static_cast<size_t>(write_)];
      output_ = m + (m - output_) * 0.5;
    } else {
      output_ = buffer_[static_cast<size_t>(i0)] + (buffer_[static_cast<size_t>(i1)] - output_) * e;
    }
    if (!std::isfinite(output_)) output_ = 0.0;
    result = output_;
  }
  // read starts one span ahead, so it moves in step with write, modulo the span
  if (++read_ >= capacity_) read_ -= capacity_;
  buffer_[static_cast<size_t>(write_)] = u;
  if (++write_ >= capacity_) write_ = 0;
  return result;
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

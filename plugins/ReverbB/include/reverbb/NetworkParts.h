// The building blocks of the two reverb networks: damped feedback comb lines,
// diffusion allpasses, DC blockers, the gliding fractional pre-delay line and
// the oscillator that shapes its glide.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace reverbb {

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
  void SetDamping(double d) {
    damping_ = d;
    oneMinusDamping_ = 1.0 - d;
  }
  void Clear();
  int32_t Length() const { return length_; }
  double Feedback() const { return feedback_; }
  bool Filled() const { return filled_; }

  // The raw delayed value, taken before the loop filter. Reading and
  // writing start together and wrap together, so one position serves both.
  double Step(double u) {
    double& slot = buffer_[static_cast<size_t>(pos_)];
    double y = filled_ ? slot : 0.0;
    if (!std::isfinite(y)) y = 0.0;
    state_ = y * oneMinusDamping_ + damping_ * state_;
    if (!std::isfinite(state_)) state_ = 0.0;
    slot = state_ * feedback_ + u;
    if (++pos_ >= length_) {
      pos_ = 0;
      filled_ = true;
    }
    return y;
  }

 private:
  std::vector<double> buffer_;
  double feedback_ = 0.0;
  double state_ = 0.0;
  double damping_ = 0.0;
  double oneMinusDamping_ = 1.0;
  int32_t length_ = 1;
  int32_t pos_ = 0;
  bool filled_ = false;
};

class DiffusionAllpass {
 public:
  // Keeps the line's ringing: the old line is run on silence and its results
  // fill the new one (zeros first when growing, the oldest dropped when
  // shrinking).
  void SetLength(int32_t length);
  void SetCoefficient(double g) { g_ = g; }
  void Clear();

  double StepPlain(double u) {
    double b = buffer_[static_cast<size_t>(pos_)];
    if (!std::isfinite(b)) b = 0.0;
    buffer_[static_cast<size_t>(pos_)] = u + g_ * b;
    Advance();
    return b - u;
  }
  double StepLattice(double u) {
    const double b = buffer_[static_cast<size_t>(pos_)];
    const double v = u + g_ * b;
    double y = b - g_ * v;
    if (!std::isfinite(y)) y = 0.0;
    buffer_[static_cast<size_t>(pos_)] = v;
    Advance();
    return y;
  }

 private:
  void Advance() {
    if (++pos_ >= static_cast<int32_t>(buffer_.size())) pos_ = 0;
  }

  std::vector<double> buffer_ = std::vector<double>(1, 0.0);
  double g_ = 0.7;
  int32_t pos_ = 0;
};

struct DcBlocker {
  double r = 0.0;
  double previousIn = 0.0;
  double previousOut = 0.0;

  double Step(double x) {
    double y = (x - previousIn) + r * previousOut;
    if (!std::isfinite(y)) y = 0.0;
    previousIn = x;
    previousOut = y;
    return y;
  }
  void Clear() { previousIn = previousOut = 0.0; }
};

// The pole radius of a DC blocker with cut-off f at rate.
double DcBlockerRadius(double f, double rate);

// A delay whose length follows a position p in -1..1: (p + 1) x half samples,
// with allpass interpolation between whole samples.
class PreDelayLine {
 public:
  // Replaces the memory: int(internal rate x 0.508) / 2 is the half span.
  void Resize(double internalRate);
  void Clear();
  double Step(double u, double p);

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

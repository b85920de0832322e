// A sine by rotating a phasor, renormalised every 10000 steps.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace moddelay {

class SineOscillator {
 public:
  // cycles per sample; the phase is kept.
  void SetFrequency(double cyclesPerSample);
  void Reset();
  // sin(0), sin(w), sin(2w), ... after a reset, clamped to -1..1.
  double Next();

 private:
  double frequency_ = 0.0;
  double x_ = 1.0, y_ = 0.0;
  double cos_ = 1.0, sin_ = 0.0;
  int32_t counter_ = 0;
};

// Inline: the engine steps it four times per frame.
inline double SineOscillator::Next() {
  const double out = y_;
  double x = cos_ * x_ - sin_ * y_;
  double y = cos_ * y_ + sin_ * x_;
  if (!std::isfinite(x)) x = 0.0;
  if (!std::isfinite(y)) y = 0.0;
  if (counter_ > 10000) {
    counter_ = 0;
    const double r = std::sqrt(x * x + y * y);
    if (r > 0.0) {
      x /= r;
      y /= r;
    }
  } else {
    ++counter_;
  }
  x_ = x;
  y_ = y;
  return std::clamp(out, -1.0, 1.0);
}

}  // namespace moddelay

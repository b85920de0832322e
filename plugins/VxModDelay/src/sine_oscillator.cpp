#include "moddelay/SineOscillator.h"

#include <algorithm>
#include <cmath>

namespace moddelay {

void SineOscillator::SetFrequency(double cyclesPerSample) {
  frequency_ = cyclesPerSample;
  cos_ = std::cos(6.283185307179586 * frequency_);
  sin_ = std::sin(6.283185307179586 * frequency_);
}

void SineOscillator::Reset() {
  x_ = 1.0;
  y_ = 0.0;
  counter_ = 0;
}

double SineOscillator::Next() {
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

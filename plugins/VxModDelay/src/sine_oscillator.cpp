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

}  // namespace moddelay

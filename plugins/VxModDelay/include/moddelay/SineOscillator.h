// A sine by rotating a phasor, renormalised every 10000 steps.
#pragma once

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

}  // namespace moddelay

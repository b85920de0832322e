// A stereo ring read at a fractional position through a first-order
// allpass-style interpolator, with feedback of the read into the ring.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "moddelay/StereoPair.h"

namespace moddelay {

class InterpDelayLine {
 public:
  void SetStereo(bool stereo) { stereo_ = stereo; }
  // Rings of a + b samples (b at most a); the read reaches back up to 2b.
  void Resize(int32_t a, int32_t b);
  void Clear();
  // p in -1..1: -1 no delay, +1 the whole ring. A mono line answers 0 on the right.
  StereoPair Tick(StereoPair in, double p);

  double feedback = 1.0;
  int32_t Size() const { return size_; }
  int32_t HalfLength() const { return half_; }

 private:
  bool stereo_ = false;
  // The right ring also in mono, so both are read alike; its lane is then dropped.
  std::vector<double> ringL_, ringR_;
  StereoPair last_{0.0, 0.0};
  double halfD_ = 0.0;
  int32_t half_ = 0;
  int32_t size_ = 0;
  int32_t readIndex_ = 0;
  int32_t writeIndex_ = 0;
};

// Inline: the engine calls it four times per frame. Both channels share the
// read position, so they are read and written side by side.
inline StereoPair InterpDelayLine::Tick(StereoPair in, double p) {
  if (size_ == 0) return in;
  const double d = (p + 1.0) * halfD_;
  const auto i = static_cast<int32_t>(std::floor(d));
  StereoPair y = in;
  if (i != 0) {
    size_t newer, older;
    double eta;
    if (i >= size_) {
      // beyond the ring: the oldest sample, half way to the last read
      const int32_t k = writeIndex_ >= size_ ? writeIndex_ - size_ : writeIndex_;
      newer = older = static_cast<size_t>(k);
      eta = 0.5;
    } else {
      int32_t c = readIndex_ - i;
      if (c < 0) c += size_;
      int32_t c1 = c - 1;
      if (c1 < 0) c1 += size_;
      newer = static_cast<size_t>(c);
      older = static_cast<size_t>(c1);
      eta = 1.0 - (d - i);
    }
    const StereoPair cur{ringL_[newer], ringR_[newer]};
    const StereoPair prev{ringL_[older], ringR_[older]};
    y = prev + StereoPair{eta, eta} * (cur - last_);
  }
  if (!stereo_) y[1] = 0.0;
  y = FiniteOrZero(y);
  if (++readIndex_ >= size_) readIndex_ = 0;
  const StereoPair written = y * StereoPair{feedback, feedback} + in;
  ringL_[static_cast<size_t>(writeIndex_)] = written[0];
  ringR_[static_cast<size_t>(writeIndex_)] = written[1];
  if (++writeIndex_ >= size_) writeIndex_ = 0;
  last_ = y;
  return y;
}

}  // namespace moddelay

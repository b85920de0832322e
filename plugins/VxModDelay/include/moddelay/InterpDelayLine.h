// A stereo ring read at a fractional position through a first-order
// allpass-style interpolator, with feedback of the read into the ring.
#pragma once

#include <cstdint>
#include <vector>

namespace moddelay {

class InterpDelayLine {
 public:
  void SetStereo(bool stereo) { stereo_ = stereo; }
  // Rings of a + b samples (b at most a); the read reaches back up to 2b.
  void Resize(int32_t a, int32_t b);
  void Clear();
  // p in -1..1: -1 no delay, +1 the whole ring.
  void Tick(double inL, double inR, double* outL, double* outR, double p);

  double feedback = 1.0;
  int32_t Size() const { return size_; }
  int32_t HalfLength() const { return half_; }

 private:
  double Read(const std::vector<double>& ring, double last, int32_t i, int32_t c, int32_t c1, double eta) const;

  bool stereo_ = false;
  std::vector<double> ringL_, ringR_;
  double lastL_ = 0.0, lastR_ = 0.0;
  double halfD_ = 0.0;
  int32_t half_ = 0;
  int32_t size_ = 0;
  int32_t readIndex_ = 0;
  int32_t writeIndex_ = 0;
};

}  // namespace moddelay

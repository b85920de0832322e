// A stereo whole-sample delay line in double precision, sized from a delay
// in milliseconds and the sample rate.
#pragma once

#include <cstdint>
#include <vector>

namespace framework {

class CPreDelay {
 public:
  // Changing the delay or the rate reallocates: call outside the audio
  // thread, or under the lock that the audio thread holds for a block.
  void SetDelayMs(float ms);
  void SetSampleRate(int32_t rate);
  void Clear();
  // in and out may be the same arrays.
  void Process(const double* const in[2], double* const out[2], int32_t count);

  int32_t Length() const { return length_; }
  bool HasRings() const { return !left_.empty(); }

 private:
  void Resize();

  int32_t write_ = 0;
  int32_t length_ = 0;
  float delayMs_ = 0.0f;
  int32_t rate_ = 44100;
  std::vector<double> left_;
  std::vector<double> right_;
};

}  // namespace framework

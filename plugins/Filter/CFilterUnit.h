// The filter plug-in's stereo second-order high- or low-pass with input and
// output gains and block peaks. The section is the bilinear transform of the
// analogue Butterworth pair without pre-warping, so near the top of the range
// the -3 dB point lies below the nominal cut-off.
#pragma once

#include <cstdint>
#include <mutex>

struct FilterPeaks {
  float inLeft, inRight, outLeft, outRight;
};

class CFilterUnit {
 public:
  struct Section {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;  // y = b.x + a1 y1 + a2 y2
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  };

  explicit CFilterUnit(int32_t type);

  // Every change of the design clears the sections' state.
  void SetSampleRate(double rate);
  void SetFrequency(int32_t hzFixed);
  void SetType(int32_t type);  // 0 high-pass, other low-pass
  void SetInputGain(int32_t dbFixed);
  void SetOutputGain(int32_t dbFixed);
  void SetEnabled(int32_t enabled);
  void ClearStates();
  void Process(const float* inL, const float* inR, float* outL, float* outR, int32_t frames);

  FilterPeaks Peaks();
  Section SectionOf(int32_t channel);
  std::mutex& Lock() { return lock_; }

 private:
  void Redesign();

  std::mutex lock_;
  int32_t enabled_ = 1;
  int32_t type_;
  float cutoff_;
  double rate_ = 44100.0;
  float inputFactor_ = 1.0f, outputFactor_ = 1.0f;
  Section sections_[2];
  FilterPeaks peaks_{0, 0, 0, 0};
};

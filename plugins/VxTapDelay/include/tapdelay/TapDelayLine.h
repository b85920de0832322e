// One tap of the six-tap delay: a stereo ring with feedback, a tone filter
// per channel, a balance-style pan and a level, guarded by its own lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/dsp/Biquad.h"

namespace tapdelay {

class TapDelayLine {
 public:
  TapDelayLine();

  void SetTime(float ms);
  void SetSampleRate(int32_t rate);
  // Sized by the owner under its own lock, outside any block.
  void SetScratchSize(int32_t samples);
  void SetCutoff(float hz);
  void SetFilterType(float type);
  void SetFilterGain(float db);
  void SetQ(float q);
  void SetFilterOn(float on);
  void SetLevel(float linear);
  void SetPan(float pan);
  void SetFeedback(float feedback);
  void SetFeedbackOn(float on);
  // outL/outR are the tap's own blocks; n must not exceed the scratch size.
  void Process(const double* inL, const double* inR, double* outL, double* outR, int32_t n);

  int32_t Length() const { return length_; }
  int32_t Capacity() const { return capacity_; }

 private:
  void ComputeLength();
  void DesignFilters();
  void ComputePanGains();

  std::mutex lock_;
  int32_t writeIndex_ = 0;
  int32_t length_ = 4;
  double gainLL_ = 1.0, gainRL_ = 0.0, gainLR_ = 0.0, gainRR_ = 1.0;
  float level_ = 0.5f;
  float pan_ = 0.5f;
  float timeMs_ = 0.1f;
  float feedback_ = 0.2f;
  int32_t sampleRate_ = 44100;
  float cutoffHz_ = 1000.0f;
  float filterType_ = 0.0f;
  float filterOn_ = 0.0f;
  float filterGainDb_ = 0.0f;
  float filterQ_ = 1.0f;
  float feedbackOn_ = 0.0f;
  std::vector<double> ringL_, ringR_;
  std::vector<double> scratchL_, scratchR_;
  framework::CBiquadFilter filterL_, filterR_;
  int32_t capacity_ = 176400;
};

}  // namespace tapdelay

// The modulation delay's signal core: a stereo line read at a position that
// glides along a quarter sine to a new delay or is swept by a sine LFO, with
// feedback in the line, all at four times the host rate.
#pragma once

#include <cstdint>

#include "framework/dsp/SamplingRateConverter.h"
#include "moddelay/InterpDelayLine.h"
#include "moddelay/SineOscillator.h"

namespace moddelay {

class ModDelayEngine {
 public:
  static constexpr int32_t kFactor = 4;

  ModDelayEngine();

  void SetStereo(bool stereo) { line_.SetStereo(stereo); }
  void SetRange(float ms) { rangeMs_ = ms; }
  void SetSampleRate(int32_t rate);
  void SetDelayTime(float ms);
  void UpdateModulation();
  void Reset();
  void Process(const double* inL, const double* inR, double* outL, double* outR, int32_t n);

  float depth = 0.0f;    // 0..1 of the delay time
  float rateHz = 0.01f;  // LFO rate
  void SetFeedback(double v) { line_.feedback = v; }

  double Position() const { return position_; }
  double Target() const { return target_; }
  bool Gliding() const { return gliding_; }
  int32_t GlideLeft() const { return glideLeft_; }
  float DelayMs() const { return delayMs_; }
  const InterpDelayLine& Line() const { return line_; }

 private:
  float HalfMs() const { return (rangeMs_ + 8.0f) * 0.5f; }
  // The read position of the next oversampled step: the glide, else the sweep.
  double NextPosition();

  float delayMs_ = 0.1f;
  int32_t sampleRate_ = 44100;
  InterpDelayLine line_;
  double position_ = 0.0, target_ = 0.0, glideSpan_ = 0.0, glideStart_ = 0.0;
  bool gliding_ = false;
  double modAmount_ = 0.0, modCentre_ = 0.0;
  bool started_ = false;
  framework::SamplingRateConverter converter_;
  SineOscillator glideOsc_, lfo_;
  int32_t glideLeft_ = 0;
  float rangeMs_ = 4000.0f;
};

}  // namespace moddelay

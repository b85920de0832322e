// The enhancer's processing: per channel a Laplacian high-frequency emphasis
// through a near-delay all-pass, plus a boost of the signal low-passed at a
// fixed 1000 Hz, mixed with the dry signal between input and output gains.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "win32/mmreg.h"

// y[n] = x[n-1] - k (x[n] - 2 x[n-1] + x[n-2]): linear phase, one sample late.
struct LaplacianFilter {
  void Process(const float* in, float* out, int32_t n);
  float k = 5.0f;
  float x1 = 0, x2 = 0;
};

// (c + z^-1) / (1 + c z^-1); with c = 1e-5 almost exactly one sample of delay.
struct AllpassFilter {
  void Process(const float* in, float* out, int32_t n);
  float c = 1e-5f;
  float x1 = 0, y1 = 0;
};

// Second-order Butterworth low-pass, bilinear transform without pre-warping.
struct LowBoostFilter {
  void Design(float period, float corner);
  void Process(const float* in, float* out, int32_t n);
  float a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
  float y1 = 0, y2 = 0, x1 = 0, x2 = 0;
};

class EnhancerEngine {
 public:
  explicit EnhancerEngine(std::recursive_mutex& lock) : lock_(lock) {}

  // New filters with zero state and buffers for blockSize frames.
  void SetFormat(const WAVEFORMATEX& format, int32_t blockSize);
  void Process(const float* inL, const float* inR, float* outL, float* outR, int32_t frames);
  void SetEnabled(int32_t on);
  void SetInputGain(int32_t level16);
  void SetOutputGain(int32_t level16);
  void SetFrequency(int32_t hz16);
  void SetLowBoost(int32_t level16);
  void SetDepth(int32_t depth16);
  void SetMix(int32_t mix16);

  struct Peaks {
    float inL, inR, outL, outR;
  };
  Peaks GetPeaks();
  float OutputGain() const { return outputGain_; }

 private:
  void ProcessPiece(const float* inL, const float* inR, float* outL, float* outR, int32_t n);

  std::recursive_mutex& lock_;
  float inputGain_ = 1.0f;
  float outputGain_ = 0.5011872f;
  float lowBoost_ = 0.0f;
  int32_t enabled_ = 1;
  float frequency_ = 250.0f;  // kept and reported; the low boost's corner is fixed
  float k_ = 0.5f;
  double mix_ = 0.5;
  WAVEFORMATEX format_{};
  int32_t capacity_ = 0;
  LaplacianFilter laplacian_[2];
  AllpassFilter allpass_[2];
  LowBoostFilter lowpass_[2];
  std::vector<float> gained_[2], low_, sharp_, delayed_;
  Peaks peaks_{0, 0, 0, 0};
};

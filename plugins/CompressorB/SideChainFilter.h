// The second-order Butterworth section that shapes what the gate and the
// compressor listen to: low-pass for the high cut, high-pass for the low cut.
#pragma once

#include <cstdint>

class SideChainFilter {
 public:
  enum Kind : int32_t { kHighPass = 0, kLowPass = 1 };

  // Bilinear transform without pre-warping; the state is kept.
  void Design(double cutoffHz, double sampleRate, Kind kind);
  void Clear() { x1_ = x2_ = y1_ = y2_ = 0.0; }
  void Process(const float* in, float* out, int32_t n);
  void Process(const double* in, double* out, int32_t n);

 private:
  template <class T>
  void Run(const T* in, T* out, int32_t n);

  double a0_ = 1, a1_ = 0, a2_ = 0, b1_ = 0, b2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

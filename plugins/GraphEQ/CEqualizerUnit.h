// One second-order peaking section of the graphic equaliser: the matched
// z-transform of the analogue peaking prototype, scaled to exactly g at f0.
#pragma once

#include <mutex>

class CEqualizerUnit {
 public:
  CEqualizerUnit() { Design(); }

  void SetParameters(float T, float f0, float Q, float g);
  void Filter(const float* in, float* out, int count);
  // The same for two sections at once (the two channels' of a band): their
  // recursions overlap instead of one waiting for the other.
  static void FilterPair(CEqualizerUnit& first, CEqualizerUnit& second, const float* const in[2], float* const out[2],
                         int count);
  // A gain of exactly 1: zeros on the poles, so the section is a copy.
  bool IsFlat() const { return g_ == 1.0f; }

  float k() const { return k_; }
  float b1() const { return b1_; }
  float b2() const { return b2_; }
  float a1() const { return a1_; }
  float a2() const { return a2_; }

 private:
  void Design();

  float T_ = 1.0f / 44100.0f, f0_ = 1000.0f, Q_ = 3.0f, g_ = 1.0f;
  float k_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
  std::mutex lock_;
};

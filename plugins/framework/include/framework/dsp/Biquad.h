// One second-order IIR section with a designer for shelving, peaking,
// low-pass and high-pass responses.
#pragma once

#include <cmath>
#include <cstdint>

namespace framework {

enum BiquadType : int32_t {
  kBiquadLowShelf = 0,
  kBiquadPeak = 1,
  kBiquadHighShelf = 2,
  kBiquadLowPass = 3,   // full form only
  kBiquadHighPass = 4,  // full form only
};

struct BiquadCoefficients {
  double a0, a1, a2, b0, b1, b2;  // b and a1, a2 divided by a0
};

// Double coefficients and state, outputs below 2^-40 flushed to zero, and a
// response table of the design placed at a fixed display frequency.
class CBiquadFilter {
 public:
  static constexpr int kResponsePoints = 1024;

  void Design(double sampleRate, double frequency, double gainDb, double q, int32_t type);
  void Process(const float* in, float* out, int32_t count);
  void ProcessDouble(const double* in, double* out, int32_t count);
  void ClearHistory() { x1_ = x2_ = y1_ = y2_ = 0.0; }
  void Reset() { ClearHistory(); }  // the name the equalisers' build uses

  const BiquadCoefficients& Coefficients() const { return c_; }
  const BiquadCoefficients& ShapeCoefficients() const { return shape_; }
  double Frequency() const { return frequency_; }
  double SampleRate() const { return sampleRate_; }
  // Entry i describes w = i x pi / 1024 + 0.001 rad/sample of the shape.
  const double* MagnitudeDb() const { return magnitude_; }
  const double* Phase() const { return phase_; }
  // Magnitude entry index in dB; 0 past the table.
  double GetResponse(int index) const { return index >= 0 && index < 2048 ? magnitude_[index] : 0.0; }

 private:
  template <class T>
  void Run(const T* in, T* out, int32_t count);

  BiquadCoefficients c_{1, 0, 0, 1, 0, 0};
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
  double magnitude_[2048] = {};
  double phase_[2048] = {};
  BiquadCoefficients shape_{1, 0, 0, 1, 0, 0};
  double frequency_ = 0;
  double sampleRate_ = 0;
};

// Single precision, shelves and peak only; Process does not flush,
// ProcessFlushingTiny flushes outputs below 2^-40 before they feed back.
class CBiquadFilterCompact {
 public:
  void Design(float sampleRate, float frequency, float gainDb, float q, int32_t type);
  void Process(const float* in, float* out, int32_t count);
  void ProcessFlushingTiny(const float* in, float* out, int32_t count);
  void ClearHistory() { x1_ = x2_ = y1_ = y2_ = 0.0f; }
  float a1() const { return a1_; }
  float a2() const { return a2_; }
  float b0() const { return b0_; }
  float b1() const { return b1_; }
  float b2() const { return b2_; }

 private:
  float a0_ = 1, a1_ = 0, a2_ = 0, b0_ = 1, b1_ = 0, b2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A value whose magnitude is below 2^-40, or that is not a normal number, becomes 0.
double FlushTiny(double y);

// The same bound for single-precision recursions, cheap enough for every
// sample: magnitudes below 2^-40 (subnormals among them) and NaN become 0.
inline float FlushTinyFloat(float y) { return std::fabs(y) >= 0x1p-40f ? y : 0.0f; }

}  // namespace framework

#include "SideChainFilter.h"

#include "framework/dsp/Biquad.h"

void SideChainFilter::Design(double cutoffHz, double sampleRate, Kind kind) {
  const double w = cutoffHz * 6.283185307 / sampleRate;
  const double c = w * 2.82842712, d = w * w, e = 4 + c + d;
  b1_ = (8 - 2 * d) / e;
  b2_ = -(4 - c + d) / e;
  if (kind == kLowPass) {
    a0_ = a2_ = d / e;
    a1_ = 2 * d / e;
  } else {
    a0_ = a2_ = 4 / e;
    a1_ = -8 / e;
  }
}

// Any count, 0 and 1 included; tiny and non-finite outputs are stored as 0.
template <class T>
void SideChainFilter::Run(const T* in, T* out, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    const double x = in[k];
    const double y = framework::FlushTiny(static_cast<T>(a0_ * x + a1_ * x1_ + a2_ * x2_ + b1_ * y1_ + b2_ * y2_));
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    out[k] = static_cast<T>(y);
  }
}

void SideChainFilter::Process(const float* in, float* out, int32_t n) { Run(in, out, n); }
void SideChainFilter::Process(const double* in, double* out, int32_t n) { Run(in, out, n); }

#include <cmath>

#include "framework/dsp/Lowpass.h"

namespace framework {
namespace {

// Analogue cut-off for the bilinear transform s = 2(1 - 1/z)/(1 + 1/z),
// pre-warped, kept below Nyquist.
float WarpedCutoff(float cutoff, float samplePeriod) {
  const double f = std::min(static_cast<double>(cutoff) * samplePeriod, 0.499);
  return static_cast<float>(2.0 * std::tan(M_PI * f));
}

}  // namespace

void CIIRFilter::DesignHighPass() {
  const float w = WarpedCutoff(cutoff_, samplePeriod_);
  const float d = 2.0f * 1.4142135f * w + 4.0f + w * w;
  c1 = (8.0f - 2.0f * w * w) / d;
  c2 = -(4.0f - 2.0f * 1.4142135f * w + w * w) / d;
  b0 = b2 = 4.0f / d;
  b1 = -2.0f * b0;
}

void CIIRFilter::DesignLowPass() {
  const float w = WarpedCutoff(cutoff_, samplePeriod_);
  const float d = 2.0f * 1.4142135f * w + 4.0f + w * w;
  c1 = (8.0f - 2.0f * w * w) / d;
  c2 = -(4.0f - 2.0f * 1.4142135f * w + w * w) / d;
  b0 = b2 = w * w / d;
  b1 = 2.0f * b0;
}

void CIIRFilter::Redesign(float samplePeriod, float cutoff, int32_t type, bool clearHistory) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  samplePeriod_ = samplePeriod;
  cutoff_ = cutoff;
  type_ = type;
  if (type_ == 0)
    DesignHighPass();
  else
    DesignLowPass();
  if (clearHistory) ClearHistory();
}

void CIIRFilter::ClearHistory() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  y1_ = y2_ = x1_ = x2_ = 0.0f;
}

void CIIRFilter::Process(const float* in, float* out, int32_t count) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // The history carries through every sample, so blocks of any length agree.
  for (int32_t n = 0; n < count; ++n) {
    const float x = in[n];
    const float y = b0 * x + b1 * x1_ + b2 * x2_ + c1 * y1_ + c2 * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    out[n] = y;
  }
}

}  // namespace framework

#include "CFilterUnit.h"

#include <algorithm>
#include <cmath>

#include "framework/dsp/Biquad.h"

CFilterUnit::CFilterUnit(int32_t type) : type_(type), cutoff_(type == 0 ? 20.0f : 20000.0f) { Redesign(); }

void CFilterUnit::Redesign() {
  const float a = 2.0f * 3.141592f * cutoff_ / static_cast<float>(rate_);
  const float d = a * a + 2.0f * 1.4142135f * a + 4.0f;
  Section s;
  s.a1 = (8.0f - 2.0f * a * a) / d;
  s.a2 = -(a * a - 2.0f * 1.4142135f * a + 4.0f) / d;
  if (type_ == 0) {
    s.b0 = s.b2 = 4.0f / d;
    s.b1 = -8.0f / d;
  } else {
    s.b0 = s.b2 = a * a / d;
    s.b1 = 2.0f * a * a / d;
  }
  sections_[0] = sections_[1] = s;
}

void CFilterUnit::SetSampleRate(double rate) {
  std::lock_guard<std::mutex> hold(lock_);
  rate_ = rate;
  Redesign();
}

void CFilterUnit::SetFrequency(int32_t hzFixed) {
  std::lock_guard<std::mutex> hold(lock_);
  cutoff_ = static_cast<float>(hzFixed / 65536.0);
  Redesign();
}

void CFilterUnit::SetType(int32_t type) {
  std::lock_guard<std::mutex> hold(lock_);
  type_ = type;
  Redesign();
}

void CFilterUnit::SetInputGain(int32_t dbFixed) {
  std::lock_guard<std::mutex> hold(lock_);
  inputFactor_ = static_cast<float>(std::pow(10.0, dbFixed / 65536.0 / 20.0));
}

void CFilterUnit::SetOutputGain(int32_t dbFixed) {
  std::lock_guard<std::mutex> hold(lock_);
  outputFactor_ = static_cast<float>(std::pow(10.0, dbFixed / 65536.0 / 20.0));
}

void CFilterUnit::SetEnabled(int32_t enabled) {
  std::lock_guard<std::mutex> hold(lock_);
  enabled_ = enabled;
}

void CFilterUnit::ClearStates() {
  std::lock_guard<std::mutex> hold(lock_);
  for (Section& s : sections_) s.x1 = s.x2 = s.y1 = s.y2 = 0.0f;
}

FilterPeaks CFilterUnit::Peaks() {
  std::lock_guard<std::mutex> hold(lock_);
  return peaks_;
}

CFilterUnit::Section CFilterUnit::SectionOf(int32_t channel) {
  std::lock_guard<std::mutex> hold(lock_);
  return sections_[channel == 0 ? 0 : 1];
}

void CFilterUnit::Process(const float* inL, const float* inR, float* outL, float* outR, int32_t frames) {
  std::lock_guard<std::mutex> hold(lock_);
  peaks_ = {0, 0, 0, 0};
  const float* in[2] = {inL, inR};
  float* out[2] = {outL, outR};
  float* inPeak[2] = {&peaks_.inLeft, &peaks_.inRight};
  float* outPeak[2] = {&peaks_.outLeft, &peaks_.outRight};
  for (int c = 0; c < 2; ++c) {
    if (enabled_ == 0) {
      for (int32_t i = 0; i < frames; ++i) {
        *inPeak[c] = std::max(*inPeak[c], std::fabs(in[c][i]));
        out[c][i] = in[c][i];
      }
      *outPeak[c] = *inPeak[c];
      continue;
    }
    Section& s = sections_[c];
    for (int32_t i = 0; i < frames; ++i) {
      const float x = in[c][i] * inputFactor_;
      *inPeak[c] = std::max(*inPeak[c], std::fabs(x));
      // Flushed, so that a silent tail ends in zeros rather than subnormal floats.
      const float y = framework::FlushTinyFloat(s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 + s.a1 * s.y1 + s.a2 * s.y2);
      s.x2 = s.x1;
      s.x1 = x;
      s.y2 = s.y1;
      s.y1 = y;
      out[c][i] = y * outputFactor_;
      *outPeak[c] = std::max(*outPeak[c], std::fabs(out[c][i]));
    }
  }
}

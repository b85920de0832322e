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
  float inPeakL = 0, inPeakR = 0, outPeakL = 0, outPeakR = 0;
  if (enabled_ == 0) {
    for (int32_t i = 0; i < frames; ++i) {
      inPeakL = std::max(inPeakL, std::fabs(inL[i]));
      outL[i] = inL[i];
    }
    for (int32_t i = 0; i < frames; ++i) {
      inPeakR = std::max(inPeakR, std::fabs(inR[i]));
      outR[i] = inR[i];
    }
    peaks_ = {inPeakL, inPeakR, inPeakL, inPeakR};
    return;
  }
  // Both channels in one pass, with the state and peaks held locally: the two
  // recursions are independent, so each runs in the other's latency.
  Section l = sections_[0], r = sections_[1];
  const float inGain = inputFactor_, outGain = outputFactor_;
  for (int32_t i = 0; i < frames; ++i) {
    const float xl = inL[i] * inGain, xr = inR[i] * inGain;
    inPeakL = std::max(inPeakL, std::fabs(xl));
    inPeakR = std::max(inPeakR, std::fabs(xr));
    // Flushed, so that a silent tail ends in zeros rather than subnormal floats.
    const float yl = framework::FlushTinyFloat(l.b0 * xl + l.b1 * l.x1 + l.b2 * l.x2 + l.a1 * l.y1 + l.a2 * l.y2);
    const float yr = framework::FlushTinyFloat(r.b0 * xr + r.b1 * r.x1 + r.b2 * r.x2 + r.a1 * r.y1 + r.a2 * r.y2);
    l.x2 = l.x1;
    l.x1 = xl;
    l.y2 = l.y1;
    l.y1 = yl;
    r.x2 = r.x1;
    r.x1 = xr;
    r.y2 = r.y1;
    r.y1 = yr;
    const float ol = yl * outGain, orr = yr * outGain;
    outL[i] = ol;
    outR[i] = orr;
    outPeakL = std::max(outPeakL, std::fabs(ol));
    outPeakR = std::max(outPeakR, std::fabs(orr));
  }
  sections_[0] = l;
  sections_[1] = r;
  peaks_ = {inPeakL, inPeakR, outPeakL, outPeakR};
}

#include "CDodozErualizer.h"

#include <algorithm>
#include <cmath>

void CDodozErualizer::Reset() {
  std::lock_guard<std::mutex> hold(lock_);
  for (int b = 0; b < 2; ++b) {
    enabled_[b] = 1;
    type_[b] = 0;
    gain_[b] = 0.0f;
    frequency_[b] = 1000.0f;
    q_[b] = 1.0f;
  }
  inputLevel_ = outputLevel_ = 0.0f;
  inputFactor_ = outputFactor_ = 1.0f;
}

void CDodozErualizer::SetSampleRate(double rate) {
  std::lock_guard<std::mutex> hold(lock_);
  sampleRate_ = rate;
}

void CDodozErualizer::Redesign(int32_t band) {
  if (sections_.empty()) return;
  for (int32_t channel = 0; channel < 2; ++channel)
    sections_[static_cast<size_t>(channel * 2 + band)].Design(static_cast<float>(sampleRate_), frequency_[band],
                                                              gain_[band], q_[band], type_[band]);
  // Numerator equal to denominator: the band is a copy, without the float
  // recursion's rounding.
  const framework::CBiquadFilterCompact& s = sections_[static_cast<size_t>(band)];
  flat_[band] = s.b0() == 1.0f && s.b1() == s.a1() && s.b2() == s.a2();
}

void CDodozErualizer::BuildFilters() {
  std::lock_guard<std::mutex> hold(lock_);
  sections_.assign(4, framework::CBiquadFilterCompact{});
  for (History& h : history_) h = History{};
  Redesign(0);
  Redesign(1);
}

void CDodozErualizer::ClearStates() {
  std::lock_guard<std::mutex> hold(lock_);
  for (History& h : history_) h = History{};
}

void CDodozErualizer::SetBandEnabled(int32_t band, int32_t enabled) {
  if (band < 0 || band > 1) return;
  std::lock_guard<std::mutex> hold(lock_);
  enabled_[band] = enabled;
}

void CDodozErualizer::SetInputGain(int32_t levelFixed) {
  std::lock_guard<std::mutex> hold(lock_);
  inputLevel_ = static_cast<float>(levelFixed / 65536.0);
  inputFactor_ = std::pow(10.0f, inputLevel_ / 20.0f);
}

void CDodozErualizer::SetOutputGain(int32_t levelFixed) {
  std::lock_guard<std::mutex> hold(lock_);
  outputLevel_ = static_cast<float>(levelFixed / 65536.0);
  outputFactor_ = std::pow(10.0f, outputLevel_ / 20.0f);
}

void CDodozErualizer::SetType(int32_t band, int32_t type) {
  if (band < 0 || band > 1) return;
  std::lock_guard<std::mutex> hold(lock_);
  type_[band] = std::clamp(type, 0, 2);
  Redesign(band);
}

void CDodozErualizer::SetGain(int32_t band, int32_t gainFixed) {
  if (band < 0 || band > 1) return;
  std::lock_guard<std::mutex> hold(lock_);
  gain_[band] = static_cast<float>(gainFixed / 65536.0);
  Redesign(band);
}

void CDodozErualizer::SetFrequency(int32_t band, int32_t hzFixed) {
  if (band < 0 || band > 1) return;
  std::lock_guard<std::mutex> hold(lock_);
  frequency_[band] = static_cast<float>(hzFixed / 65536.0);
  Redesign(band);
}

void CDodozErualizer::SetQ(int32_t band, int32_t qFixed) {
  if (band < 0 || band > 1) return;
  std::lock_guard<std::mutex> hold(lock_);
  q_[band] = static_cast<float>(qFixed / 65536.0);
  Redesign(band);
}

void CDodozErualizer::Process(const float* const* in, float* const* out, int32_t frames) {
  if (enabled_[0] == 0 && enabled_[1] == 0) return;
  if (sections_.empty()) return;
  const bool run1 = enabled_[0] != 0 && !flat_[0], run2 = enabled_[1] != 0 && !flat_[1];
  for (int32_t c = 0; c < 2; ++c) {
    const framework::CBiquadFilterCompact& s1 = sections_[static_cast<size_t>(c * 2)];
    const framework::CBiquadFilterCompact& s2 = sections_[static_cast<size_t>(c * 2 + 1)];
    const float p0 = s1.b0(), p1 = s1.b1(), p2 = s1.b2(), pa1 = s1.a1(), pa2 = s1.a2();
    const float q0 = s2.b0(), q1 = s2.b1(), q2 = s2.b2(), qa1 = s2.a1(), qa2 = s2.a2();
    History h1 = history_[c * 2], h2 = history_[c * 2 + 1];
    const float* x = in[c];
    float* y = out[c];
    for (int32_t i = 0; i < frames; ++i) {
      float v = x[i] * inputFactor_;
      if (run1) {
        const float r = p0 * v + p1 * h1.x1 + p2 * h1.x2 - pa1 * h1.y1 - pa2 * h1.y2;
        h1 = {v, h1.x1, r, h1.y1};
        v = r;
      }
      if (run2) {
        const float r = q0 * v + q1 * h2.x1 + q2 * h2.x2 - qa1 * h2.y1 - qa2 * h2.y2;
        h2 = {v, h2.x1, r, h2.y1};
        v = r;
      }
      y[i] = v * outputFactor_;
    }
    history_[c * 2] = h1;
    history_[c * 2 + 1] = h2;
  }
}

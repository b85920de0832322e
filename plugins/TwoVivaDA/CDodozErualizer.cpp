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
  // Both channels side by side, so their recursions overlap.
  struct Coefficients {
    float b0, b1, b2, a1, a2;
  };
  auto of = [this](int32_t s) {
    const framework::CBiquadFilterCompact& d = sections_[static_cast<size_t>(s)];
    return Coefficients{d.b0(), d.b1(), d.b2(), d.a1(), d.a2()};
  };
  auto step = [](const Coefficients& k, History& h, float v) {
    // The last output enters last, which keeps the recursion short.
    const float r = ((k.b0 * v + k.b1 * h.x1) + (k.b2 * h.x2 - k.a2 * h.y2)) - k.a1 * h.y1;
    h = {v, h.x1, r, h.y1};
    return r;
  };
  const Coefficients l1 = of(0), l2 = of(1), r1 = of(2), r2 = of(3);
  History hl1 = history_[0], hl2 = history_[1], hr1 = history_[2], hr2 = history_[3];
  // In locals: the stores to out could alias the members, which would be read again every sample.
  const float gi = inputFactor_, go = outputFactor_;
  for (int32_t i = 0; i < frames; ++i) {
    float vl = in[0][i] * gi, vr = in[1][i] * gi;
    if (run1) {
      vl = step(l1, hl1, vl);
      vr = step(r1, hr1, vr);
    }
    if (run2) {
      vl = step(l2, hl2, vl);
      vr = step(r2, hr2, vr);
    }
    out[0][i] = vl * go;
    out[1][i] = vr * go;
  }
  history_[0] = hl1;
  history_[1] = hl2;
  history_[2] = hr1;
  history_[3] = hr2;
}

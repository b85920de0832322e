#include "CDodozErualizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
  Redesign(0);
  Redesign(1);
}

void CDodozErualizer::AllocateBuffers(int32_t blockSize) {
  std::lock_guard<std::mutex> hold(lock_);
  blockSize_ = std::max(blockSize, 0);
  for (auto& buffer : work_) buffer.assign(static_cast<size_t>(blockSize_), 0.0f);
}

void CDodozErualizer::ClearStates() {
  std::lock_guard<std::mutex> hold(lock_);
  for (auto& section : sections_) section.ClearHistory();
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
  if (blockSize_ <= 0 || sections_.empty()) return;
  for (int32_t offset = 0; offset < frames; offset += blockSize_)
    ProcessPiece(in, out, offset, std::min(blockSize_, frames - offset));
}

void CDodozErualizer::ProcessPiece(const float* const* in, float* const* out, int32_t offset, int32_t count) {
  const auto bytes = static_cast<size_t>(count) * sizeof(float);
  for (int32_t c = 0; c < 2; ++c) {
    float* first = work_[c].data();
    float* second = work_[2 + c].data();
    float* third = work_[4 + c].data();
    for (int32_t i = 0; i < count; ++i) first[i] = in[c][offset + i] * inputFactor_;
    if (enabled_[0] != 0 && !flat_[0])
      sections_[static_cast<size_t>(c * 2)].Process(first, second, count);
    else
      std::memcpy(second, first, bytes);
    if (enabled_[1] != 0 && !flat_[1])
      sections_[static_cast<size_t>(c * 2 + 1)].Process(second, third, count);
    else
      std::memcpy(third, second, bytes);
    for (int32_t i = 0; i < count; ++i) out[c][offset + i] = third[i] * outputFactor_;
  }
}

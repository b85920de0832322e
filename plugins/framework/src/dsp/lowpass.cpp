#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/dsp/Lowpass.h"

namespace framework {
namespace {

float PeakOf(const float* x, int32_t n) {
  float peak = 0.0f;
  for (int32_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(x[i]));
  return peak;
}

float GainFromDb(float db) { return std::pow(10.0f, db / 20.0f); }

}  // namespace

CQVTLPF::CQVTLPF(int32_t type, bool keepHistoryOnRedesign) : keepHistory_(keepHistoryOnRedesign), type_(type) {
  SetInputGain(0);
  SetOutputGain(0);
  SetFrequency((type != 0 ? 20000 : 20) * 65536);
}

void CQVTLPF::RedesignAll(bool clearHistory) {
  if (format_.nSamplesPerSec == 0) return;
  const float period = 1.0f / static_cast<float>(format_.nSamplesPerSec);
  for (auto& s : sections_) s->Redesign(period, cutoff_, type_, clearHistory);
}

int32_t CQVTLPF::SetFormat(const WAVEFORMATEX* format) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (format == nullptr) return 1;
  format_ = *format;
  sections_.clear();
  for (int c = 0; c < format_.nChannels; ++c) sections_.push_back(std::make_unique<CIIRFilter>());
  RedesignAll(!keepHistory_);
  return 1;
}

int32_t CQVTLPF::SetBlockSize(int32_t samples) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  blockSize_ = std::max(samples, 0);
  for (auto* b : {&workInL_, &workInR_, &workOutL_, &workOutR_, &scratch_}) b->assign(static_cast<size_t>(blockSize_), 0.0f);
  return 1;
}

int32_t CQVTLPF::SetInputGain(int32_t dbFixed) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  inputGainDb_ = static_cast<float>(dbFixed) / 65536.0f;
  inputGain_ = GainFromDb(inputGainDb_);
  return 1;
}

int32_t CQVTLPF::SetOutputGain(int32_t dbFixed) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  outputGainDb_ = static_cast<float>(dbFixed) / 65536.0f;
  outputGain_ = GainFromDb(outputGainDb_);
  return 1;
}

int32_t CQVTLPF::SetFrequency(int32_t hzFixed) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  cutoff_ = static_cast<float>(hzFixed) / 65536.0f;
  RedesignAll(!keepHistory_);
  return 1;
}

int32_t CQVTLPF::SetType(int32_t type) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  type_ = type;
  RedesignAll(true);
  return 1;
}

void CQVTLPF::SetEnabled(int32_t enabled) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  enabled_ = enabled;
}

void CQVTLPF::ClearHistory() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (auto& s : sections_) s->ClearHistory();
}

LpfPeaks CQVTLPF::GetPeaks() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return peaks_;
}

void CQVTLPF::PassThrough(const float* inL, const float* inR, float* outL, float* outR, int32_t count) {
  if (outL != inL) std::memmove(outL, inL, static_cast<size_t>(count) * sizeof(float));
  if (outR != inR) std::memmove(outR, inR, static_cast<size_t>(count) * sizeof(float));
  peaks_.inLeft = peaks_.outLeft = PeakOf(inL, count);
  peaks_.inRight = peaks_.outRight = PeakOf(inR, count);
}

int32_t CQVTLPF::Process(const float* inL, const float* inR, float* outL, float* outR, int32_t count,
                         int32_t* processed) {
  if (processed != nullptr) *processed = count;
  if (count <= 0) return 1;
  std::lock_guard<std::recursive_mutex> hold(lock_);
  peaks_ = {0, 0, 0, 0};
  const int channels = static_cast<int>(sections_.size());
  // Disabled, not yet given a format, or a layout it cannot filter: the audio passes.
  if (enabled_ == 0 || channels < 1 || channels > 2) {
    PassThrough(inL, inR, outL, outR, count);
    return 1;
  }
  if (count != lastBlockLength_) {
    lastBlockLength_ = count;
    SetBlockSize(count);
  }
  const float* in[2] = {inL, inR};
  float* out[2] = {outL, outR};
  float* work[2] = {workInL_.data(), workInR_.data()};
  float* peaksIn[2] = {&peaks_.inLeft, &peaks_.inRight};
  float* peaksOut[2] = {&peaks_.outLeft, &peaks_.outRight};
  for (int c = 0; c < channels; ++c) {
    for (int32_t i = 0; i < count; ++i) work[c][i] = inputGain_ * in[c][i];
    *peaksIn[c] = PeakOf(work[c], count);
    sections_[static_cast<size_t>(c)]->Process(work[c], scratch_.data(), count);
    for (int32_t i = 0; i < count; ++i) out[c][i] = outputGain_ * scratch_[static_cast<size_t>(i)];
    *peaksOut[c] = PeakOf(out[c], count);
  }
  if (channels == 1) {
    peaks_.inRight = peaks_.inLeft;
    peaks_.outRight = peaks_.outLeft;
  }
  return 1;
}

}  // namespace framework

#include "tapdelay/TapDelayLine.h"

#include <algorithm>

namespace tapdelay {

TapDelayLine::TapDelayLine() {
  ringL_.assign(static_cast<size_t>(capacity_), 0.0);
  ringR_.assign(static_cast<size_t>(capacity_), 0.0);
  scratchL_.assign(256, 0.0);
  scratchR_.assign(256, 0.0);
  ComputeLength();
  DesignFilters();
  ComputePanGains();
}

void TapDelayLine::ComputeLength() {
  const float samples = static_cast<float>(sampleRate_) * timeMs_ / 1000.0f;
  length_ = std::clamp(static_cast<int32_t>(samples), 1, capacity_);
  std::fill(ringL_.begin(), ringL_.begin() + length_, 0.0);
  std::fill(ringR_.begin(), ringR_.begin() + length_, 0.0);
}

void TapDelayLine::DesignFilters() {
  // Shelves and peak only; a redesign clears the filters' memory.
  const auto type = static_cast<int32_t>(std::clamp(filterType_, 0.0f, 2.0f));
  for (framework::CBiquadFilter* f : {&filterL_, &filterR_}) {
    f->Design(sampleRate_, cutoffHz_, filterGainDb_, filterQ_, type);
    f->ClearHistory();
  }
}

void TapDelayLine::ComputePanGains() {
  const double p = pan_;
  const double a = p < 0.5 ? 1.0 : 1.0 - (p - 0.5) * 2.0;
  gainLL_ = a;
  gainLR_ = 1.0 - a;
  const double c = 1.0 - p < 0.5 ? 1.0 : 1.0 - ((1.0 - p) - 0.5) * 2.0;
  gainRR_ = c;
  gainRL_ = 1.0 - c;
}

void TapDelayLine::SetTime(float ms) {
  std::lock_guard<std::mutex> hold(lock_);
  writeIndex_ = 0;
  timeMs_ = ms;
  ComputeLength();
}

void TapDelayLine::SetSampleRate(int32_t rate) {
  std::lock_guard<std::mutex> hold(lock_);
  sampleRate_ = rate;
  capacity_ = std::max(1, static_cast<int32_t>(static_cast<int64_t>(rate) * 4000 / 1000));
  ringL_.assign(static_cast<size_t>(capacity_), 0.0);
  ringR_.assign(static_cast<size_t>(capacity_), 0.0);
  writeIndex_ = 0;
  ComputeLength();
  DesignFilters();
}

void TapDelayLine::SetScratchSize(int32_t samples) {
  scratchL_.assign(static_cast<size_t>(std::max(samples, 1)), 0.0);
  scratchR_.assign(static_cast<size_t>(std::max(samples, 1)), 0.0);
}

void TapDelayLine::SetCutoff(float hz) {
  std::lock_guard<std::mutex> hold(lock_);
  cutoffHz_ = hz;
  DesignFilters();
}

void TapDelayLine::SetFilterType(float type) {
  std::lock_guard<std::mutex> hold(lock_);
  filterType_ = type;
  DesignFilters();
}

void TapDelayLine::SetFilterGain(float db) {
  std::lock_guard<std::mutex> hold(lock_);
  filterGainDb_ = db;
  DesignFilters();
}

void TapDelayLine::SetQ(float q) {
  std::lock_guard<std::mutex> hold(lock_);
  filterQ_ = q;
  DesignFilters();
}

void TapDelayLine::SetFilterOn(float on) {
  std::lock_guard<std::mutex> hold(lock_);
  filterOn_ = on;
}

void TapDelayLine::SetLevel(float linear) {
  std::lock_guard<std::mutex> hold(lock_);
  level_ = linear;
}

void TapDelayLine::SetPan(float pan) {
  std::lock_guard<std::mutex> hold(lock_);
  pan_ = pan;
  ComputePanGains();
}

void TapDelayLine::SetFeedback(float feedback) {
  std::lock_guard<std::mutex> hold(lock_);
  feedback_ = feedback;
}

void TapDelayLine::SetFeedbackOn(float on) {
  std::lock_guard<std::mutex> hold(lock_);
  feedbackOn_ = on;
}

void TapDelayLine::Process(const double* inL, const double* inR, double* outL, double* outR, int32_t n) {
  std::lock_guard<std::mutex> hold(lock_);
  n = std::min(n, static_cast<int32_t>(scratchL_.size()));
  const double fb = feedbackOn_ != 0.0f ? feedback_ : 0.0;
  if (timeMs_ == 0.0f) {
    std::copy(inL, inL + n, outL);
    std::copy(inR, inR + n, outR);
  } else {
    double* rl = ringL_.data();
    double* rr = ringR_.data();
    for (int32_t i = 0; i < n; ++i) {
      const double yl = rl[writeIndex_];
      rl[writeIndex_] = yl * fb + inL[i];
      outL[i] = yl;
      const double yr = rr[writeIndex_];
      rr[writeIndex_] = yr * fb + inR[i];
      outR[i] = yr;
      if (++writeIndex_ >= length_) writeIndex_ = 0;
    }
  }
  if (filterOn_ != 0.0f) {
    std::copy(outL, outL + n, scratchL_.data());
    std::copy(outR, outR + n, scratchR_.data());
    filterL_.ProcessDouble(scratchL_.data(), outL, n);
    filterR_.ProcessDouble(scratchR_.data(), outR, n);
  }
  const double level = level_;
  for (int32_t i = 0; i < n; ++i) {
    const double l = outL[i];
    const double r = outR[i];
    outL[i] = (r * gainRL_ + l * gainLL_) * level;
    outR[i] = (r * gainRR_ + l * gainLR_) * level;
  }
}

}  // namespace tapdelay

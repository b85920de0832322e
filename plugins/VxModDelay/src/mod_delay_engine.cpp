#include "moddelay/ModDelayEngine.h"

#include <algorithm>
#include <cmath>

namespace moddelay {

ModDelayEngine::ModDelayEngine() {
  line_.feedback = 1.0;
  line_.Resize(353504, 353504);
  converter_.Reset();
  converter_.SetFactor(kFactor);
  glideOsc_.Reset();
  lfo_.Reset();
  SetBlockSize(256);
}

void ModDelayEngine::SetBlockSize(int32_t n) {
  if (n <= 0) return;
  workL_.assign(static_cast<size_t>(n) * kFactor, 0.0);
  workR_.assign(static_cast<size_t>(n) * kFactor, 0.0);
}

void ModDelayEngine::SetSampleRate(int32_t rate) {
  sampleRate_ = rate;
  const float product = (rangeMs_ + 8.0f) * static_cast<float>(rate) / 1000.0f;
  const int32_t length = static_cast<int32_t>(product) * kFactor / 2;
  line_.Resize(length, length);
  position_ = target_ = (delayMs_ - HalfMs()) / HalfMs();
  UpdateModulation();
}

void ModDelayEngine::SetDelayTime(float ms) {
  if (ms == delayMs_) return;
  gliding_ = false;
  const float half = HalfMs();
  target_ = (ms - half) / half;
  if (!started_) {
    position_ = target_;
    delayMs_ = ms;
  } else {
    // A shorter delay glides over the change in ms, a longer one over twice
    // that, along the first quarter of a sine.
    target_ = std::clamp(target_, -1.0, 1.0);
    glideStart_ = position_;
    glideSpan_ = target_ - position_;
    float f = std::fabs(delayMs_ - ms);
    if (target_ > position_) f *= 2.0f;
    glideOsc_.SetFrequency(1.0 / (f / 250.0) / (static_cast<double>(kFactor) * sampleRate_));
    glideOsc_.Reset();
    glideLeft_ = static_cast<int32_t>(static_cast<float>(sampleRate_) * f * kFactor / 1000.0f);
    lfo_.Reset();
    gliding_ = true;
    delayMs_ = ms;
    UpdateModulation();
  }
  modCentre_ = target_;
}

void ModDelayEngine::UpdateModulation() {
  const double half = HalfMs();
  modAmount_ = (static_cast<double>(delayMs_) * depth + delayMs_ - half) / half - target_;
  lfo_.SetFrequency(rateHz / (static_cast<double>(kFactor) * sampleRate_));
}

void ModDelayEngine::Reset() {
  converter_.Reset();
  converter_.SetFactor(kFactor);
  position_ = target_ = (delayMs_ - HalfMs()) / HalfMs();
  line_.Clear();
}

void ModDelayEngine::Process(const double* inL, const double* inR, double* outL, double* outR, int32_t n) {
  if (n <= 0) return;
  started_ = true;
  if (static_cast<size_t>(n) * kFactor > workL_.size()) SetBlockSize(n);
  converter_.Upsample(inL, inR, workL_.data(), workR_.data(), n);
  const int32_t frames = n * kFactor;
  for (int32_t i = 0; i < frames; ++i) {
    if (gliding_ && target_ != position_) {
      const double v = glideOsc_.Next();
      position_ = v * glideSpan_ + glideStart_;
      if (glideLeft_-- <= 0) {
        position_ = target_;
        gliding_ = false;
      }
      if (position_ < -1.0) {
        position_ = target_ = -1.0;
        gliding_ = false;
      } else if (position_ > 1.0) {
        position_ = target_ = 1.0;
        gliding_ = false;
      }
    } else {
      position_ = std::clamp(lfo_.Next() * modAmount_ + modCentre_, -1.0, 1.0);
    }
    double l = 0.0, r = 0.0;
    line_.Tick(workL_[static_cast<size_t>(i)], workR_[static_cast<size_t>(i)], &l, &r, position_);
    workL_[static_cast<size_t>(i)] = l;
    workR_[static_cast<size_t>(i)] = r;
  }
  converter_.Downsample(workL_.data(), workR_.data(), outL, outR, n);
}

}  // namespace moddelay

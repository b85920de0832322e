#include "moddelay/ModDelayEngine.h"

#include <algorithm>
#include <cmath>

namespace moddelay {

namespace {

// One converter filter of both channels side by side, as the scalar step.
struct PairBiquad {
  StereoPair a1, a2, b0, b1, b2, x1, x2, y1, y2;

  PairBiquad(const framework::ConverterBiquad& l, const framework::ConverterBiquad& r)
      : a1{l.a1, r.a1}, a2{l.a2, r.a2}, b0{l.b0, r.b0}, b1{l.b1, r.b1}, b2{l.b2, r.b2},
        x1{l.x1, r.x1}, x2{l.x2, r.x2}, y1{l.y1, r.y1}, y2{l.y2, r.y2} {}
  void StoreInto(framework::ConverterBiquad& l, framework::ConverterBiquad& r) const {
    l.x1 = x1[0], l.x2 = x2[0], l.y1 = y1[0], l.y2 = y2[0];
    r.x1 = x1[1], r.x2 = x2[1], r.y1 = y1[1], r.y2 = y2[1];
  }
  StereoPair Step(StereoPair u) {
    const StereoPair y = FiniteOrZero(b1 * x1 + b2 * x2 + b0 * u - (a1 * y1 + a2 * y2));
    x2 = x1;
    x1 = u;
    y2 = y1;
    y1 = y;
    return y;
  }
};

}  // namespace

ModDelayEngine::ModDelayEngine() {
  line_.feedback = 1.0;
  line_.Resize(353504, 353504);
  converter_.Reset();
  converter_.SetFactor(kFactor);
  glideOsc_.Reset();
  lfo_.Reset();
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

inline double ModDelayEngine::NextPosition() {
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
  return position_;
}

// The converter's up filter, the line and its down filter run sample by
// sample rather than block by block, both channels' filters side by side:
// their recursions are independent chains the processor overlaps. Each
// step's arithmetic is the block path's, so the bits are too.
void ModDelayEngine::Process(const double* inL, const double* inR, double* outL, double* outR, int32_t n) {
  if (n <= 0) return;
  started_ = true;
  // Local copies: the output stores cannot alias them, so they stay in registers.
  PairBiquad up(converter_.Up(0), converter_.Up(1));
  PairBiquad down(converter_.Down(0), converter_.Down(1));
  for (int32_t k = 0; k < n; ++k) {
    // zero stuffing, the one sample scaled by the factor to keep the level;
    // the first of each group of kFactor is the one decimation keeps
    const StereoPair kept =
        down.Step(line_.Tick(up.Step(StereoPair{kFactor * inL[k], kFactor * inR[k]}), NextPosition()));
    outL[k] = kept[0];
    outR[k] = kept[1];
    for (int32_t j = 1; j < kFactor; ++j) down.Step(line_.Tick(up.Step(StereoPair{0.0, 0.0}), NextPosition()));
  }
  up.StoreInto(converter_.Up(0), converter_.Up(1));
  down.StoreInto(converter_.Down(0), converter_.Down(1));
}

}  // namespace moddelay

#include <algorithm>
#include <cmath>

#include "reverbb/FastStages.h"
#include "reverbb/ReverbEngines.h"

namespace reverbb {

namespace {

// Where the pre-delay line's position sits for a delay: -1 is none, 1 the
// longest (508 ms).
double PositionForMs(double ms) { return static_cast<double>((static_cast<float>(ms) - 254.0f) / 254.0f); }

}  // namespace

CRev::CRev() { ResizePreDelayLines(); }

void CRev::ResizePreDelayLines() {
  for (PreDelayLine& line : preDelay_) line.Resize(InternalRate());
}

void CRev::SetSampleRate(double rate) {
  if (!(rate > 0.0)) return;
  rate_ = rate;
  ResizePreDelayLines();
  target_ = current_ = PositionForMs(preDelayMs_);
  RecomputeLengths();
  LengthsChanged();
  Clear();
}

void CRev::SetOversampling(int32_t factor) {
  if (factor <= 0 || factor > framework::SamplingRateConverter::kMaxFactor) return;
  const int32_t old = converter_.Factor();
  converter_.SetFactor(factor, framework::SamplingRateConverter::kModeLowpass);
  // the lines' span is counted in oversampled frames
  if (factor != old) ResizePreDelayLines();
  RecomputeLengths();
  LengthsChanged();
  if (clearOnChange_) Clear();
}

void CRev::SetSize(double size) {
  if (!(size > 0.0) || size == size_) return;
  size_ = size;
  RecomputeLengths();
  LengthsChanged();
}

void CRev::RecomputeLengths() { SetPreDelay(preDelayMs_); }

void CRev::SetPreDelay(double ms) {
  SetPreDelaySamples(static_cast<int32_t>(InternalRate() * ms / 1000.0));
}

void CRev::SetPreDelaySamples(int32_t samples) {
  if (samples == preDelaySamples_) return;
  preDelaySamples_ = samples;
  const double oldMs = preDelayMs_;
  preDelayMs_ = samples * 1000.0 / InternalRate();
  if (samples < 0) return;
  target_ = PositionForMs(preDelayMs_);
  if (!running_) {
    current_ = target_;
    return;
  }
  target_ = std::clamp(target_, -1.0, 1.0);
  glideStart_ = current_;
  glideSpan_ = target_ - glideStart_;
  const double change = std::fabs(oldMs - preDelayMs_);
  // a quarter of the oscillator's period lasts as many ms as the delay changed by
  glide_.Start(1.0 / (change / 250.0) / InternalRate());
  glideCountdown_ = static_cast<int32_t>(InternalRate() * change / 1000.0);
}

void CRev::AdvanceGlide() {
  if (target_ != current_) {
    current_ = glide_.Step() * glideSpan_ + glideStart_;
    if (glideCountdown_-- <= 0) current_ = target_;
  }
  if (current_ < -1.0) target_ = current_ = -1.0;
  if (current_ > 1.0) target_ = current_ = 1.0;
}

bool CRev::AdvanceGlide(double* position, int32_t k) {
  // no glide: the position stands, as each frame's step would leave it
  if (target_ == current_ && current_ >= -1.0 && current_ <= 1.0) {
    std::fill(position, position + k, current_);
    return true;
  }
  for (int32_t i = 0; i < k; ++i) {
    AdvanceGlide();
    position[i] = current_;
  }
  return false;
}

void CRev::EnsureWorkBuffers(int32_t frames) {
  const auto n = static_cast<size_t>(frames);
  for (int32_t c = 0; c < 2; ++c) {
    if (up_[c].size() < n) up_[c].resize(n, 0.0);
    if (net_[c].size() < n) net_[c].resize(n, 0.0);
  }
}

void CRev::FilterDown(int32_t at, int32_t k) {
  if (converter_.Factor() == 1) return;
  if (fastBlock_) {
    // whole groups of four from the block's start, however the block is cut
    // into pieces, so that the bits do not depend on the cuts
    const int32_t end = (at + k) / 4 * 4;
    if (end > downDone_ && !fast::FilterDownFour(converter_.Down(0), converter_.Down(1), net_[0].data(),
                                                 net_[1].data(), downDone_, end - downDone_))
      FilterDownSteps(downDone_, end - downDone_);
    downDone_ = std::max(downDone_, end);
    return;
  }
  FilterDownSteps(at, k);
}

void CRev::FilterDownSteps(int32_t at, int32_t k) {
  double* l = net_[0].data() + at;
  double* r = net_[1].data() + at;
  framework::ConverterBiquadPair down(converter_.Down(0), converter_.Down(1));
  for (int32_t i = 0; i < k; ++i) {
    const __m128d y = down.Step(_mm_loadh_pd(_mm_load_sd(l + i), r + i));
    _mm_store_sd(l + i, y);
    _mm_storeh_pd(r + i, y);
  }
  down.Keep(converter_.Down(0), converter_.Down(1));
}

void CRev::Decimate(double* outL, double* outR, int32_t n) const {
  const auto f = static_cast<size_t>(converter_.Factor());
  for (int32_t k = 0; k < n; ++k) {
    outL[k] = net_[0][static_cast<size_t>(k) * f];
    outR[k] = net_[1][static_cast<size_t>(k) * f];
  }
}

void CRev::Clear() {
  for (PreDelayLine& line : preDelay_) line.Clear();
  for (int32_t c = 0; c < 2; ++c) {
    std::fill(up_[c].begin(), up_[c].end(), 0.0);
    std::fill(net_[c].begin(), net_[c].end(), 0.0);
  }
  converter_.Reset();
}

}  // namespace reverbb

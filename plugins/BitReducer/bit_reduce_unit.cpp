#include "BitReduceUnit.h"

#include <algorithm>
#include <cmath>

void BitReduceUnit::ClearHold() {
  counter_ = 0;
  start_[0] = start_[1] = end_[0] = end_[1] = 0.0f;
}

void BitReduceUnit::Reset() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  ClearHold();
  fill_ = 0;
  head_ = 0;
}

void BitReduceUnit::SetSampleDivide(int32_t divide) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  ClearHold();
  divide_ = std::clamp(divide, 1, kLineLength);
}

void BitReduceUnit::SetBitWidth(int32_t bits) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  ClearHold();
  scale_ = 1 << (std::clamp(bits, 4, 24) - 1);
}

void BitReduceUnit::SetEnabled(int32_t on) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  ClearHold();
  enabled_ = on;
}

void BitReduceUnit::SetMode(int32_t mode) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  ClearHold();
  mode_ = mode;
}

void BitReduceUnit::SetMono(int32_t mono) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  ClearHold();
  mono_ = mono;
}

void BitReduceUnit::SetInputGain(float g) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  inputGain_ = g;
}

void BitReduceUnit::SetOutputGain(float g) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  outputGain_ = g;
}

BitReduceUnit::Peaks BitReduceUnit::GetPeaks() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return peaks_;
}

// Truncation toward zero, no rounding or dither; values beyond the 32-bit
// range are limited to it first.
float BitReduceUnit::Quantise(float y) const {
  const double scaled = std::clamp(static_cast<double>(scale_) * y, -2147483648.0, 2147483647.0);
  const int32_t steps = std::isnan(scaled) ? 0 : static_cast<int32_t>(scaled);
  return static_cast<float>(steps) / static_cast<float>(scale_) * outputGain_;
}

bool BitReduceUnit::Push(float l, float r) {
  if (fill_ < kLineLength) {
    line_[0][static_cast<size_t>((head_ + fill_) & 63)] = l;
    line_[1][static_cast<size_t>((head_ + fill_) & 63)] = r;
    ++fill_;
    return false;
  }
  line_[0][static_cast<size_t>(head_)] = l;  // position 0 leaves, l enters at 63
  line_[1][static_cast<size_t>(head_)] = r;
  head_ = (head_ + 1) & 63;
  return true;
}

void BitReduceUnit::Process(const float* inL, const float* inR, float* outL, float* outR, int32_t frames) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  peaks_ = {0, 0, 0, 0};
  if (enabled_ == 0) {
    for (int32_t i = 0; i < frames; ++i) {
      const float l = inL[i], r = inR[i];
      peaks_.inL = std::max(peaks_.inL, std::fabs(l));
      peaks_.inR = std::max(peaks_.inR, std::fabs(r));
      outL[i] = l;
      outR[i] = r;
      if (Push(l, r)) Advance();
    }
    peaks_.outL = peaks_.inL;
    peaks_.outR = peaks_.inR;
    return;
  }
  for (int32_t i = 0; i < frames; ++i) {
    float l = inputGain_ * inL[i], r = inputGain_ * inR[i];
    peaks_.inL = std::max(peaks_.inL, std::fabs(l));
    peaks_.inR = std::max(peaks_.inR, std::fabs(r));
    if (mono_ != 0) l = r = (l + r) * 0.5f;
    if (fill_ < kLineLength) {
      outL[i] = outR[i] = 0.0f;
      peaks_.outL = peaks_.outR = 0.0f;
      Push(l, r);
      continue;
    }
    float y[2];
    for (int32_t ch = 0; ch < 2; ++ch) {
      if (counter_ == 0) {
        y[ch] = start_[ch] = Line(ch, 0);
        if (mode_ != 0) end_[ch] = Line(ch, divide_ - 1);
      } else if (mode_ == 0) {
        y[ch] = start_[ch];
      } else {
        y[ch] = (end_[ch] - start_[ch]) / static_cast<float>(divide_) * static_cast<float>(counter_) + start_[ch];
      }
    }
    Push(l, r);
    y[0] = Quantise(y[0]);
    y[1] = Quantise(y[1]);
    peaks_.outL = std::max(peaks_.outL, std::fabs(y[0]));
    peaks_.outR = std::max(peaks_.outR, std::fabs(y[1]));
    outL[i] = y[0];
    outR[i] = y[1];
    Advance();
  }
}

#include "BitReduceUnit.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "framework/dsp/PeakScan.h"

namespace {

// Truncation toward zero, no rounding or dither; values beyond the 32-bit
// range are limited to it first (2147483520 is the largest float below 2^31)
// and NaN gives 0. The scale is a power of two, so multiplying by its inverse
// divides exactly. Four at a time: the compiler does not vectorise the clamp.
float QuantiseOne(float x, float scale, float step, float gain) {
  float scaled = scale * x;
  scaled = scaled == scaled ? scaled : 0.0f;
  scaled = std::min(std::max(scaled, -2147483648.0f), 2147483520.0f);
  return static_cast<float>(static_cast<int32_t>(scaled)) * step * gain;
}

void Quantise(float* x, int32_t n, float scale, float step, float gain) {
  const __m128 s = _mm_set1_ps(scale), lo = _mm_set1_ps(-2147483648.0f), hi = _mm_set1_ps(2147483520.0f);
  const __m128 st = _mm_set1_ps(step), g = _mm_set1_ps(gain);
  int32_t i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128 v = _mm_mul_ps(s, _mm_loadu_ps(x + i));
    v = _mm_and_ps(v, _mm_cmpord_ps(v, v));
    // max (v, lo) and min (v, hi) answer as std::max and std::min do for numbers.
    v = _mm_min_ps(_mm_max_ps(v, lo), hi);
    v = _mm_mul_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_cvttps_epi32(v)), st), g);
    _mm_storeu_ps(x + i, v);
  }
  for (; i < n; ++i) x[i] = QuantiseOne(x[i], scale, step, gain);
}

}  // namespace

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
  int32_t i = 0;
  // While the lines fill the outputs are silent.
  for (; i < frames && fill_ < kLineLength; ++i) {
    float l = inputGain_ * inL[i], r = inputGain_ * inR[i];
    peaks_.inL = std::max(peaks_.inL, std::fabs(l));
    peaks_.inR = std::max(peaks_.inR, std::fabs(r));
    if (mono_ != 0) l = r = (l + r) * 0.5f;
    outL[i] = outR[i] = 0.0f;
    Push(l, r);
  }
  while (i < frames) {
    const int32_t n = std::min(kPiece, frames - i);
    ProcessFilled(inL + i, inR + i, outL + i, outR + i, n);
    i += n;
  }
}

// With full lines, the frame leaving position 0 is the one 64 frames back:
// the lines and the piece's input are laid out in one history per channel.
void BitReduceUnit::ProcessFilled(const float* inL, const float* inR, float* outL, float* outR, int32_t n) {
  float* h[2] = {history_[0].data(), history_[1].data()};
  for (int32_t ch = 0; ch < 2; ++ch)
    for (int32_t p = 0; p < kLineLength; ++p) h[ch][p] = Line(ch, p);
  for (int32_t i = 0; i < n; ++i) {
    h[0][kLineLength + i] = inputGain_ * inL[i];
    h[1][kLineLength + i] = inputGain_ * inR[i];
  }
  peaks_.inL = framework::PeakOf(h[0] + kLineLength, n, peaks_.inL);
  peaks_.inR = framework::PeakOf(h[1] + kLineLength, n, peaks_.inR);
  if (mono_ != 0)
    for (int32_t i = kLineLength; i < kLineLength + n; ++i) h[0][i] = h[1][i] = (h[0][i] + h[1][i]) * 0.5f;
  const bool ramp = mode_ != 0;
  const auto divide = static_cast<float>(divide_);
  const float scale = static_cast<float>(scale_), step = 1.0f / scale;
  float* out[2] = {outL, outR};
  float* peak[2] = {&peaks_.outL, &peaks_.outR};
  const int32_t counterAtStart = counter_;
  for (int32_t ch = 0; ch < 2; ++ch) {
    int32_t counter = counterAtStart;
    float start = start_[ch], end = end_[ch], outPeak = *peak[ch];
    // period by period: a new pair at counter 0, then held or ramped
    for (int32_t i = 0; i < n;) {
      if (counter == 0) {
        start = h[ch][i];
        if (ramp) end = h[ch][i + divide_ - 1];
      }
      const int32_t run = std::min(divide_ - counter, n - i);
      const float slope = ramp ? (end - start) / divide : 0.0f;
      float* o = out[ch] + i;
      if (ramp)
        for (int32_t k = 0; k < run; ++k) o[k] = slope * static_cast<float>(counter + k) + start;
      else
        for (int32_t k = 0; k < run; ++k) o[k] = start;
      i += run;
      counter += run;
      if (counter >= divide_) counter = 0;
    }
    Quantise(out[ch], n, scale, step, outputGain_);
    outPeak = framework::PeakOf(out[ch], n, outPeak);
    start_[ch] = start;
    end_[ch] = end;
    *peak[ch] = outPeak;
    if (ch == 1) counter_ = counter;
    for (int32_t p = 0; p < kLineLength; ++p) line_[ch][static_cast<size_t>(p)] = h[ch][n + p];
  }
  head_ = 0;
}

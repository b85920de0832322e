#include "EnhancerEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/dsp/Biquad.h"

void LaplacianFilter::Process(const float* in, float* out, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const float x = in[i];
    out[i] = x1 - k * (x - 2.0f * x1 + x2);
    x2 = x1;
    x1 = x;
  }
}

void AllpassFilter::Process(const float* in, float* out, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    // Both recursions flushed: a silent tail ends in zeros, not subnormal floats.
    const float y = framework::FlushTinyFloat(c * in[i] + x1 - c * y1);
    x1 = in[i];
    y1 = y;
    out[i] = y;
  }
}

void LowBoostFilter::Design(float period, float corner) {
  const float w = 2.0f * 3.141592f * corner * period;
  const float root2 = std::sqrt(2.0f);
  const float d = w * w + 2.0f * root2 * w + 4.0f;
  a1 = (8.0f - 2.0f * w * w) / d;
  a2 = -(w * w - 2.0f * root2 * w + 4.0f) / d;
  b0 = w * w / d;
  b1 = 2.0f * w * w / d;
  b2 = w * w / d;
}

void LowBoostFilter::Process(const float* in, float* out, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const float x = in[i];
    const float y = framework::FlushTinyFloat(b0 * x + b1 * x1 + b2 * x2 + a1 * y1 + a2 * y2);
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    out[i] = y;
  }
}

void EnhancerEngine::SetFormat(const WAVEFORMATEX& format, int32_t blockSize) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  format_ = format;
  const float rate = format.nSamplesPerSec != 0 ? static_cast<float>(format.nSamplesPerSec) : 44100.0f;
  for (int ch = 0; ch < 2; ++ch) {
    laplacian_[ch] = LaplacianFilter{};
    laplacian_[ch].k = k_;
    allpass_[ch] = AllpassFilter{};
    lowpass_[ch] = LowBoostFilter{};
    lowpass_[ch].Design(1.0f / rate, 1000.0f);
  }
  capacity_ = std::max(blockSize, 1);
  for (auto* v : {&gained_[0], &gained_[1], &low_, &sharp_, &delayed_}) v->assign(static_cast<size_t>(capacity_), 0.0f);
}

void EnhancerEngine::SetEnabled(int32_t on) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  enabled_ = on;
}

void EnhancerEngine::SetInputGain(int32_t level16) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  inputGain_ = std::pow(10.0f, static_cast<float>(level16) / 65536.0f / 20.0f);
}

void EnhancerEngine::SetOutputGain(int32_t level16) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  outputGain_ = std::pow(10.0f, static_cast<float>(level16) / 65536.0f / 20.0f);
}

void EnhancerEngine::SetFrequency(int32_t hz16) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  frequency_ = static_cast<float>(hz16) / 65536.0f;
}

void EnhancerEngine::SetLowBoost(int32_t level16) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  lowBoost_ = std::pow(10.0f, static_cast<float>(level16) / 65536.0f / 20.0f) - 1.0f;
}

void EnhancerEngine::SetDepth(int32_t depth16) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  k_ = static_cast<float>(std::clamp(depth16, 65536, 655360)) / 65536.0f / 2.0f;
  for (LaplacianFilter& f : laplacian_) f.k = k_;
}

void EnhancerEngine::SetMix(int32_t mix16) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  mix_ = std::clamp(mix16, 0, 6553600) / 65536.0 / 100.0;
}

EnhancerEngine::Peaks EnhancerEngine::GetPeaks() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return peaks_;
}

void EnhancerEngine::Process(const float* inL, const float* inR, float* outL, float* outR, int32_t frames) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  peaks_ = {0, 0, 0, 0};
  if (frames <= 0) return;
  if (enabled_ == 0) {
    for (int32_t i = 0; i < frames; ++i) {
      peaks_.inL = std::max(peaks_.inL, std::fabs(inL[i]));
      peaks_.inR = std::max(peaks_.inR, std::fabs(inR[i]));
    }
    if (outL != inL) std::memmove(outL, inL, static_cast<size_t>(frames) * sizeof(float));
    if (outR != inR) std::memmove(outR, inR, static_cast<size_t>(frames) * sizeof(float));
    peaks_.outL = peaks_.inL;
    peaks_.outR = peaks_.inR;
    return;
  }
  // Blocks longer than the buffers run in pieces of the buffers' length.
  for (int32_t done = 0; done < frames;) {
    const int32_t n = std::min(capacity_, frames - done);
    ProcessPiece(inL + done, inR + done, outL + done, outR + done, n);
    done += n;
  }
}

void EnhancerEngine::ProcessPiece(const float* inL, const float* inR, float* outL, float* outR, int32_t n) {
  float* g[2] = {gained_[0].data(), gained_[1].data()};
  for (int32_t i = 0; i < n; ++i) {
    g[0][i] = inputGain_ * inL[i];
    g[1][i] = inputGain_ * inR[i];
    peaks_.inL = std::max(peaks_.inL, std::fabs(g[0][i]));
    peaks_.inR = std::max(peaks_.inR, std::fabs(g[1][i]));
  }
  float* out[2] = {outL, outR};
  float* peak[2] = {&peaks_.outL, &peaks_.outR};
  for (int ch = 0; ch < 2; ++ch) {
    laplacian_[ch].Process(g[ch], sharp_.data(), n);
    allpass_[ch].Process(sharp_.data(), delayed_.data(), n);
    lowpass_[ch].Process(g[ch], low_.data(), n);
    for (int32_t i = 0; i < n; ++i) {
      const auto k = static_cast<size_t>(i);
      const float wet = low_[k] * lowBoost_ + delayed_[k];
      const auto wetPart = static_cast<float>(wet * mix_);
      const auto dryPart = static_cast<float>(g[ch][i] * (1.0 - mix_));
      out[ch][i] = (wetPart + dryPart) * outputGain_;
      *peak[ch] = std::max(*peak[ch], std::fabs(out[ch][i]));
    }
  }
}

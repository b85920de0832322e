#include <cstring>

#include "framework/dsp/LockedCompressor.h"

namespace framework::locked {
namespace {

void CopyPair(const float* inL, const float* inR, float* outL, float* outR, int32_t count) {
  if (count <= 0) return;
  if (outL != inL) std::memmove(outL, inL, static_cast<size_t>(count) * sizeof(float));
  if (outR != inR) std::memmove(outR, inR, static_cast<size_t>(count) * sizeof(float));
}

}  // namespace

void CQVTComp::SetEnabled(float value) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  enabled_ = static_cast<int32_t>(value);
}

void CQVTComp::SetAutoThreshold(float value) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  autoThreshold_ = value;
}

void CQVTComp::Process(const float* inL, const float* inR, float* outL, float* outR, int32_t count) {
  if (enabled_ == 0) {
    CopyPair(inL, inR, outL, outR, count);
    return;
  }
  std::lock_guard<std::recursive_mutex> hold(lock_);
  for (int32_t i = 0; i < count; ++i) {
    const double xL = inL[i];
    const double xR = inR[i];
    const double peak = std::max(std::abs(xL), std::abs(xR));
    const double gain = GainStep(peak, peak, false, false);
    outL[i] = static_cast<float>(xL * gain);
    outR[i] = static_cast<float>(xR * gain);
  }
}

void CQVTComp::ProcessSideChain(const float* inL, const float* inR, float* outL, float* outR, const float* scL,
                                const float* scR, int32_t count, int32_t sideChainMode) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  gainMeter_ = -40.0;
  if (enabled_ == 0) {
    CopyPair(inL, inR, outL, outR, count);
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    const double xL = inL[i];
    const double xR = inR[i];
    const double level = DetectLevel(scL[i], scR[i]);
    const double gain =
        GainStep(level, std::max(std::abs(xL), std::abs(xR)), sideChainMode != 0, autoThreshold_ != 0.0f);
    gainMeter_ = gain;
    outL[i] = static_cast<float>(xL * gain);
    outR[i] = static_cast<float>(xR * gain);
  }
}

void CQVTCompRms::SetSampleRate(double hz) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  CQVTComp::SetSampleRate(hz);
  rms_.Detector().SetSampleRate(hz);
}

void CQVTCompRms::InitRun() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  CQVTComp::InitRun();
  rms_.Reset();
}

void CQVTCompRms::SetRmsTime(double ms) {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  rms_.Detector().SetTc(ms);
}

}  // namespace framework::locked

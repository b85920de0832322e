#include <algorithm>
#include <cmath>
#include <cstring>

#include "reverbb/FastStages.h"
#include "reverbb/ReverbBEffect.h"

namespace reverbb {

void AReverbB::EnsureWorkBuffers(int32_t frames) {
  // a block longer than the announced size grows the buffers rather than overrun them
  if (static_cast<size_t>(frames) > work_[0].size())
    for (std::vector<double>& w : work_) w.assign(static_cast<size_t>(frames), 0.0);
}

template <class T>
void AReverbB::Process(T** inputs, T** outputs, int32_t frames) {
  constexpr bool kFloat = sizeof(T) == sizeof(float);
  std::lock_guard<std::recursive_mutex> hold(lock_);
  frames = std::max(frames, 0);
  const bool on = params_[kOnOff].value == 1.0f;
  CReverb& engine = params_[kRevType].value == 1.0f ? static_cast<CReverb&>(reverbB_) : reverb_;
  if (on) {
    engine.SetSize(static_cast<double>(static_cast<float>(params_[kSize].GetDisplayValue() / 340.0f * 10.0f)));
    engine.SetDecayTime(params_[kTime].GetDisplayValue());
  }
  activity_.fetch_add(1, std::memory_order_relaxed);
  peaks_[0] = peaks_[1] = 0.0f;
  if constexpr (kFloat) peaks_[2] = peaks_[3] = 0.0f;
  if (!on) {
    for (int32_t c = 0; c < 2 && frames > 0; ++c)
      if (inputs[c] != outputs[c]) std::memmove(outputs[c], inputs[c], sizeof(T) * static_cast<size_t>(frames));
    return;
  }
  EnsureWorkBuffers(frames);
  const double g = inputGain_.GetDisplayValue();
  // the peaks on locals: the host's buffers could alias members
  for (int32_t c = 0; c < 2; ++c) peaks_[c] = fast::GainInput(inputs[c], work_[c].data(), g, frames);
  if constexpr (!kFloat) peaks_[2] = peaks_[3] = 0.0f;
  engine.ProcessBlock(work_[0].data(), work_[1].data(), work_[2].data(), work_[3].data(), frames);
  double* src[2] = {work_[2].data(), work_[3].data()};
  double* dst[2] = {work_[0].data(), work_[1].data()};
  // a band that is off leaves the signal where it stands
  for (int32_t band = 0; band < 5; ++band) {
    if (params_[kHpfOn + band].GetIntValue() == 0) continue;
    for (int32_t c = 0; c < 2; ++c) eq_[band][c].ProcessDouble(src[c], dst[c], frames);
    std::swap(src[0], dst[0]);
    std::swap(src[1], dst[1]);
  }
  const double gOut = outputGain_.GetDisplayValue();
  const double wet = static_cast<double>(params_[kBalance].value) * static_cast<double>(params_[kDensity].value);
  const double dry = 1.0 - wet;
  for (int32_t c = 0; c < 2; ++c) peaks_[2 + c] = fast::MixOutput(src[c], inputs[c], outputs[c], wet, dry, gOut, frames);
  activity_.fetch_add(1, std::memory_order_relaxed);
}

void AReverbB::processReplacing(float** inputs, float** outputs, int32_t frames) { Process(inputs, outputs, frames); }

void AReverbB::processDoubleReplacing(double** inputs, double** outputs, int32_t frames) {
  Process(inputs, outputs, frames);
}

}  // namespace reverbb

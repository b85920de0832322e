#include "framework/dsp/UnlockedCompressor.h"

#include "framework/dsp/CopyChannels.h"

namespace framework::unlocked {

void CQVTComp::SetEnabled(float value) {
  currentGain_ = 1.0;
  enabled_ = static_cast<int32_t>(value);
  inputPeak_ = 0.0;
  outputPeak_ = 0.0;
  if (value == 0.0f) InitRun();
}

template <class T>
void CQVTComp::Run(T** inputs, T** outputs, int32_t count) {
  inputPeak_ = 0.0;
  outputPeak_ = 0.0;
  if (enabled_ == 0) {
    CopyStereo(inputs, outputs, count);
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    const double xL = inputs[0][i];
    const double xR = inputs[1][i];
    const double a = sideChain_ != 0 ? static_cast<double>(inputs[2][i]) : xL;
    const double b = sideChain_ != 0 ? static_cast<double>(inputs[3][i]) : xR;
    inputPeak_ = std::max(inputPeak_, std::max(std::abs(a), std::abs(b)));
    const double gain = GainStep(DetectLevel(a, b), 0.0, false, false);
    currentGain_ = gain;
    const double yL = xL * gain;
    const double yR = xR * gain;
    outputs[0][i] = static_cast<T>(yL);
    outputs[1][i] = static_cast<T>(yR);
    // magnitudes, so that negative half-waves count on the meter too
    outputPeak_ = std::max(outputPeak_, std::max(std::abs(yL), std::abs(yR)));
  }
}

template void CQVTComp::Run<float>(float**, float**, int32_t);
template void CQVTComp::Run<double>(double**, double**, int32_t);

void CQVTCompRms::SetSampleRate(double hz) {
  CQVTComp::SetSampleRate(hz);
  rms_.Detector().SetSampleRate(hz);
}

void CQVTCompRms::InitRun() {
  CQVTComp::InitRun();
  rms_.Reset();
}

}  // namespace framework::unlocked

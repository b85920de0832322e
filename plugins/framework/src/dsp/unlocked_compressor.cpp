#include "framework/dsp/UnlockedCompressor.h"


namespace framework::unlocked {

void CQVTComp::SetEnabled(float value) {
  ResetMeters();
  enabled_ = static_cast<int32_t>(value);
  if (value == 0.0f) InitRun();
}

template <class T>
void CQVTComp::Run(T** inputs, T** outputs, int32_t count) {
  RunBlock(inputs, outputs, count, enabled_, [this](double a, double b, double* meter) {
    *meter = std::max(std::abs(a), std::abs(b));
    return GainStep(DetectLevel(a, b), 0.0, false, false);
  });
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

#include <limits>

#include "framework/dsp/CopyChannels.h"
#include "framework/dsp/Gate.h"

namespace framework::unlocked {

CQVTGate::CQVTGate() : AttRelEnvelope(1.0, 100.0, 44100.0) {
  SetAttack(0.0);
  SetRelease(10.0);
}

void CQVTGate::SetSampleRate(double hz) {
  AttRelEnvelope::SetSampleRate(hz);
  holdCounter_ = -1;
  holdLength_ = static_cast<int32_t>(holdTime_ * hz / 1000.0);
}

void CQVTGate::InitRun() {
  state_ = kLevelFloor;
  holdCounter_ = -1;
}

void CQVTGate::SetHold(double ms) {
  holdTime_ = ms;
  holdLength_ = static_cast<int32_t>(GetSampleRate() * ms / 1000.0);
}

void CQVTGate::SetEnabled(int32_t on) {
  currentGain_ = 1.0;
  enabled_ = on;
  inputPeak_ = 0.0;
  outputPeak_ = 0.0;
  if (on == 0) InitRun();
}

double CQVTGate::GateStep(double level) {
  const double d = std::log(std::abs(level) + kLevelFloor) * kLnToDb;
  // the counter stops at its largest value instead of wrapping
  if (holdCounter_ < std::numeric_limits<int32_t>::max()) ++holdCounter_;
  double attenuation = 0.0;
  if (closeThreshold_ > d) {
    if (static_cast<uint32_t>(holdCounter_) < static_cast<uint32_t>(holdLength_)) {
      open_ = 1;
    } else {
      attenuation = 100.0;
      open_ = 0;
    }
  } else if (openThreshold_ > d) {
    if (open_ == 0) attenuation = 100.0;
  } else {
    holdCounter_ = -1;
    open_ = 1;
  }
  const double target = range_ / 1000.0 * attenuation + kLevelFloor;
  AttRelEnvelope::Run(target, &state_);
  currentGain_ = std::exp(-(state_ - kLevelFloor) * kDbToLn);
  return currentGain_;
}

template <class T>
void CQVTGate::Run(T** inputs, T** outputs, int32_t count) {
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
    double meter = 0.0;
    const double gain = GateStep(DetectLevel(a, b, &meter));
    inputPeak_ = std::max(inputPeak_, meter);
    const double yL = xL * gain;
    const double yR = xR * gain;
    outputs[0][i] = static_cast<T>(yL);
    outputs[1][i] = static_cast<T>(yR);
    outputPeak_ = std::max(outputPeak_, std::max(std::abs(yL), std::abs(yR)));
  }
}

template void CQVTGate::Run<float>(float**, float**, int32_t);
template void CQVTGate::Run<double>(double**, double**, int32_t);

void CQVTGateRms::SetSampleRate(double hz) {
  CQVTGate::SetSampleRate(hz);
  rms_.Detector().SetSampleRate(hz);
}

void CQVTGateRms::InitRun() {
  CQVTGate::InitRun();
  rms_.Reset();
}

}  // namespace framework::unlocked

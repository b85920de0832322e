#include <limits>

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
  ResetMeters();
  enabled_ = on;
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
  return std::exp(-(state_ - kLevelFloor) * kDbToLn);
}

template <class T>
void CQVTGate::Run(T** inputs, T** outputs, int32_t count) {
  RunBlock(inputs, outputs, count, enabled_,
           [this](double a, double b, double* meter) { return GateStep(DetectLevel(a, b, meter)); });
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

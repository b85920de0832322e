// The noise gate of the unlocked build: open and close thresholds
// (hysteresis), a hold time and a fixed depth, smoothed in dB.
#pragma once

#include <cstdint>

#include "framework/dsp/GainComputer.h"
#include "framework/dsp/KeyedBlock.h"

namespace framework::unlocked {

class CQVTGate : public AttRelEnvelope, public KeyedBlock {
 public:
  CQVTGate();

  void SetSampleRate(double hz) override;
  virtual void SetOpenThreshold(double db) { openThreshold_ = db; }
  virtual void SetCloseThreshold(double db) { closeThreshold_ = db; }
  virtual double GetOpenThreshold() const { return openThreshold_; }
  // Back to silence: state and hold counter; the hold time stays set.
  virtual void InitRun();

  void SetHold(double ms);
  double GetHold() const { return holdTime_; }
  int32_t GetHoldLength() const { return holdLength_; }
  // Depth control: a closed gate attenuates by range / 1000 x 100 dB.
  void SetRange(double range) { range_ = range; }
  void SetEnabled(int32_t on);

  void Process(float** inputs, float** outputs, int32_t count) { Run(inputs, outputs, count); }
  void ProcessDouble(double** inputs, double** outputs, int32_t count) { Run(inputs, outputs, count); }

  bool IsOpen() const { return open_ != 0; }

 protected:
  // The detector level of one sample and its contribution to the input meter.
  virtual double DetectLevel(double a, double b, double* meter) {
    const double level = std::max(std::abs(a), std::abs(b)) + kLevelFloor;
    *meter = level;
    return level;
  }

 private:
  template <class T>
  void Run(T** inputs, T** outputs, int32_t count);
  double GateStep(double level);

  int32_t enabled_ = 1;
  double holdTime_ = 0.0;
  int32_t holdLength_ = 0;
  int32_t holdCounter_ = -1;
  double openThreshold_ = 0.0;
  double closeThreshold_ = 0.0;
  double range_ = 1.0;
  double state_ = kLevelFloor;
  int32_t open_ = 0;
};

class CQVTGateRms : public CQVTGate {
 public:
  CQVTGateRms() { InitRun(); }
  void SetSampleRate(double hz) override;
  void InitRun() override;
  virtual void SetRmsTime(double ms) { rms_.Detector().SetTc(ms); }
  virtual double GetRmsTime() const { return rms_.Detector().GetTc(); }

 protected:
  double DetectLevel(double a, double b, double* meter) override {
    *meter = std::max(std::abs(a), std::abs(b));
    return rms_.Next(a, b);
  }

 private:
  RmsLevel rms_;
};

}  // namespace framework::unlocked

// The compressor of the unlocked build: four input channels (program left,
// right, side-chain left, right), a side-chain switch and block meters, in
// single and double precision. Its owner serialises all calls.
#pragma once

#include <cstdint>

#include "framework/dsp/GainComputer.h"

namespace framework::unlocked {

class CQVTComp : public CompGainComputer<NoLock> {
 public:
  void SetEnabled(float value);
  void SetSideChain(float value) { sideChain_ = static_cast<int32_t>(value); }

  // inputs: program left, right, side-chain left, right; outputs: left, right
  void Process(float** inputs, float** outputs, int32_t count) { Run(inputs, outputs, count); }
  void ProcessDouble(double** inputs, double** outputs, int32_t count) { Run(inputs, outputs, count); }

  double GetInputPeak() const { return inputPeak_; }
  double GetOutputPeak() const { return outputPeak_; }
  void GetReduction(double* reduction) const { *reduction = 1.0 - currentGain_; }

 protected:
  virtual double DetectLevel(double a, double b) { return std::max(std::abs(a), std::abs(b)); }

 private:
  template <class T>
  void Run(T** inputs, T** outputs, int32_t count);

  int32_t enabled_ = 1;
  int32_t sideChain_ = 0;
  double currentGain_ = 1.0;
  double inputPeak_ = 0.0;
  double outputPeak_ = 0.0;
};

class CQVTCompRms : public CQVTComp {
 public:
  void SetSampleRate(double hz) override;
  void InitRun() override;
  virtual void SetRmsTime(double ms) { rms_.Detector().SetTc(ms); }
  virtual double GetRmsTime() const { return rms_.Detector().GetTc(); }

 protected:
  double DetectLevel(double a, double b) override { return rms_.Next(a, b); }

 private:
  RmsLevel rms_;
};

}  // namespace framework::unlocked

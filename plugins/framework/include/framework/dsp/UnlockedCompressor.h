// The compressor of the unlocked build: four input channels (program left,
// right, side-chain left, right), a side-chain switch and block meters, in
// single and double precision. Its owner serialises all calls.
#pragma once

#include <cstdint>

#include "framework/dsp/GainComputer.h"
#include "framework/dsp/KeyedBlock.h"

namespace framework::unlocked {

class CQVTComp : public CompGainComputer<NoLock>, public KeyedBlock {
 public:
  void SetEnabled(float value);

  // inputs: program left, right, side-chain left, right; outputs: left, right
  void Process(float** inputs, float** outputs, int32_t count) { Run(inputs, outputs, count); }
  void ProcessDouble(double** inputs, double** outputs, int32_t count) { Run(inputs, outputs, count); }

 protected:
  virtual double DetectLevel(double a, double b) { return std::max(std::abs(a), std::abs(b)); }

 private:
  template <class T>
  void Run(T** inputs, T** outputs, int32_t count);

  int32_t enabled_ = 1;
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

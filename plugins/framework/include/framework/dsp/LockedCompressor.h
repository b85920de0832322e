// The compressors of the locked builds: one lock guards every setter and the
// whole of a block. Process keys on the program pair, ProcessSideChain on a
// separate side-chain pair.
#pragma once

#include <cstdint>
#include <mutex>

#include "framework/dsp/GainComputer.h"

namespace framework::locked {

class CQVTComp : public CompGainComputer<std::recursive_mutex> {
 public:
  void SetEnabled(float value);
  void SetAutoThreshold(float value);
  int32_t IsEnabled() const { return enabled_; }
  // Side-chain form: the gain of the last sample, -40 until a sample is processed.
  double GetGainMeter() const { return gainMeter_; }

  void Process(const float* inL, const float* inR, float* outL, float* outR, int32_t count);
  void ProcessSideChain(const float* inL, const float* inR, float* outL, float* outR, const float* scL,
                        const float* scR, int32_t count, int32_t sideChainMode);

 protected:
  virtual double DetectLevel(double a, double b) { return std::max(std::abs(a), std::abs(b)); }

 private:
  int32_t enabled_ = 1;
  float autoThreshold_ = 0.0f;
  double gainMeter_ = -40.0;
};

class CQVTCompRms : public CQVTComp {
 public:
  void SetSampleRate(double hz) override;
  void InitRun() override;
  virtual void SetRmsTime(double ms);
  virtual double GetRmsTime() const { return rms_.Detector().GetTc(); }

 protected:
  double DetectLevel(double a, double b) override { return rms_.Next(a, b); }

 private:
  RmsLevel rms_;
};

}  // namespace framework::locked

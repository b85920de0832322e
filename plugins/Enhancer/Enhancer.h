// The enhancer effect: parameters, programs and the shell around its engine.
#pragma once

#include "EnhancerEngine.h"
#include "framework/EffectShell.h"

class Enhancer : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'E', 'n');
  enum Param : int32_t { kOnOff = 0, kOutput, kInput, kFrequency, kLowBoost, kDepth, kMix };

  explicit Enhancer(audioMasterCallback host);

  void suspend() override;
  void resume() override;
  void getParameterDisplay(int32_t index, char* text) override;
  EnhancerEngine& Engine() { return engine_; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override;
  void OnSampleRate(double) override { ResetDsp(); }
  void OnBlockSize(int32_t) override { ResetDsp(); }

 private:
  double LevelDb(int32_t index) const;
  static int32_t Fixed(double real);

  EnhancerEngine engine_{EffectLock()};
};

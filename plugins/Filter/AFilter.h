// The high/low-pass filter effect on the effect shell.
#pragma once

#include "CFilterUnit.h"
#include "framework/EffectShell.h"

class AFilter : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'F', 'i');
  static constexpr int32_t kNumParams = 5;
  enum Param { kOnOff, kOutput, kInput, kCutOff, kType };

  explicit AFilter(audioMasterCallback host);

  void suspend() override;
  void resume() override;
  void getParameterDisplay(int32_t index, char* text) override;

  double GetParameterReal(int32_t index) const;
  void GetParamDisplayRange(int32_t index, double* lo, double* hi) const;
  void SetParameterFromTypedValue(int32_t index, double real);
  bool IsProgramModified() const;
  // Low-pass from the half-way value up: the text, the switch and the filter agree.
  static bool IsLowPass(float value) { return value >= 0.5f; }
  CFilterUnit& Unit() { return unit_; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override { unit_.ClearStates(); }
  void OnSampleRate(double) override;

 private:
  double RealOf(int32_t index) const;

  CFilterUnit unit_{1};
};

// The fifteen-band graphic equaliser effect on the effect shell.
#pragma once

#include "CGraphEQ.h"
#include "framework/EffectShell.h"

class AGraphEQ : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'G', 'E');
  static constexpr int32_t kNumParams = 33;
  static constexpr int32_t kOnOff = 0, kOutput = 1, kInput = 2, kFirstGain = 3, kFirstQ = 18;

  explicit AGraphEQ(audioMasterCallback host);

  void suspend() override;
  void resume() override;
  void getParameterDisplay(int32_t index, char* text) override;
  void getParameterName(int32_t index, char* text) override;

  double GetParameterReal(int32_t index) const;
  void GetParamDisplayRange(int32_t index, double* lo, double* hi) const;
  // A typed real value (dB for Output and Input), already within the display range.
  void SetParameterFromTypedValue(int32_t index, double real);
  GraphPeaks Peaks() { return bank_.Peaks(); }
  CGraphEQ& Bank() { return bank_; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override { Reconfigure(); }
  void OnSampleRate(double) override { Reconfigure(); }
  void OnBlockSize(int32_t) override { Reconfigure(); }

 private:
  void Reconfigure();
  double RealOf(int32_t index) const;

  CGraphEQ bank_;
};

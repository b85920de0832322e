// The two-band parametric equaliser effect: input gain, two shelf/peak bands
// and output gain on a stereo pair, with block peaks for the meters.
#pragma once

#include "CDodozErualizer.h"
#include "framework/EffectShell.h"

struct EqPeaks {
  float inLeft, inRight, outLeft, outRight;
};

class AEQ2Band : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'E', 'Q');
  static constexpr int32_t kNumParams = 11;
  enum Param { kOnOff, kOutput, kInput, kType1, kGain1, kFreq1, kQ1, kType2, kGain2, kFreq2, kQ2 };

  explicit AEQ2Band(audioMasterCallback host);

  void suspend() override;
  void resume() override;
  void getParameterDisplay(int32_t index, char* text) override;

  // The real value for the value popup, rounded to one decimal.
  double GetParameterReal(int32_t index) const;
  // Real limits of a row; dB for Output and Input.
  void GetParamDisplayRange(int32_t index, double* lo, double* hi) const;
  // A typed real value (dB for Output and Input), already within the display range.
  void SetParameterFromTypedValue(int32_t index, double real);
  EqPeaks Peaks();
  CDodozErualizer& Unit() { return unit_; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override { unit_.ClearStates(); }
  void ResetMeters() override { peaks_ = {0, 0, 0, 0}; }
  void OnSampleRate(double rate) override;
  void OnBlockSize(int32_t size) override;

 private:
  void Rebuild();
  double RealOf(int32_t index) const;

  CDodozErualizer unit_;
  EqPeaks peaks_{0, 0, 0, 0};
};

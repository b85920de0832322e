// The algorithmic reverb effect: nine parameters, 32 programs of 64 bytes as
// chunks, the default bank "RevDef.fxb", levels shown at 6 dB per doubling,
// and the figure-eight core doing all the signal work.
#pragma once

#include "framework/EffectShell.h"
#include "reverb/ReverbCore.h"

namespace reverb {

enum Param : int32_t { kOnOff, kOutput, kInput, kRoomSize, kReverbTime, kPreDelay, kDensity, kHFDump, kBalance };
constexpr int32_t kNumParams = 9;

class AReverb : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'R', 'v');
  explicit AReverb(audioMasterCallback host);

  void setParameter(int32_t index, float value) override;
  void suspend() override;
  void resume() override;
  void getParameterDisplay(int32_t index, char* text) override;
  int32_t canDo(char* text) override;

  // The user value of a normalised one: levels in dB.
  static double DenormalizeParam(int32_t index, double normalised);
  // The 16.16 value the core is given.
  static int32_t ParamToFixed(int32_t index, double normalised);
  float Display(int32_t index) const { return index >= 1 && index <= 8 ? display_[index] : 0.0f; }
  void GetPeaks(float in[2], float out[2]);
  const CReverbCore& Core() const { return core_; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void OnSampleRate(double) override;
  void ResetMeters() override;

 private:
  CReverbCore core_;
  float display_[9] = {};
  float inPeak_[2] = {};
  float outPeak_[2] = {};
};

}  // namespace reverb

// The chorus effect: nine parameters on range rows handed to the core as
// 16.16 fixed point, 32 programs of 64 bytes, a rate scale above 192 kHz.
#pragma once

#include "chorus/ChorusCore.h"
#include "framework/EffectShell.h"

namespace chorus {

enum Param : int32_t {
  kOnOff = 0,
  kOutput,
  kInput,
  kPreDelay,
  kDepth,
  kRate,
  kFeedback,
  kPhaseSync,
  kWetLevel,
  kNumParams
};

constexpr int32_t kNumPrograms = 32;

class ChorusEffect : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'C', 'h');
  explicit ChorusEffect(audioMasterCallback host);

  void suspend() override;
  void resume() override;
  void setParameter(int32_t index, float value) override;
  void getParameterDisplay(int32_t index, char* text) override;
  int32_t setChunk(void* data, int32_t size, bool isPreset) override;
  int32_t canDo(char* text) override;

  // The value the core takes: whole numbers for switches, else the user value
  // (gains in dB) times 65536.
  int32_t ParamToFixed(int32_t index, double normalised) const;
  // User value; the gains in dB.
  double DenormalizeParam(int32_t index, double normalised) const;
  double RateScale() const { return rateScale_; }
  const ChorusCore& Core() const { return core_; }
  float InputPeak(int32_t c) const { return inPeak_[c]; }
  float OutputPeak(int32_t c) const { return outPeak_[c]; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetMeters() override { inPeak_[0] = inPeak_[1] = outPeak_[0] = outPeak_[1] = 0.0f; }
  void OnSampleRate(double rate) override;

 private:
  ChorusCore core_;
  WAVEFORMATEX format_{};
  double rateScale_ = 1.0;
  float inPeak_[2] = {};
  float outPeak_[2] = {};
};

}  // namespace chorus

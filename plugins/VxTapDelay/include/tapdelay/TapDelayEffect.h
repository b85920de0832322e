// The six-tap delay effect: 62 parameters on range rows, 64 programs of 276
// bytes, tempo sync of the tap times and the mix of the switched-on taps.
#pragma once

#include <vector>

#include "framework/EffectShell.h"
#include "tapdelay/TapDelayLine.h"
#include "tapdelay/TapDelayParams.h"

namespace tapdelay {

class TapDelayEffect : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'T', 'D');
  explicit TapDelayEffect(audioMasterCallback host);

  void setParameter(int32_t index, float value) override;
  void setProgram(int32_t program) override;
  void getParameterDisplay(int32_t index, char* text) override;
  int32_t setChunk(void* data, int32_t size, bool isPreset) override;
  int32_t canDo(char* text) override;
  VstPlugCategory getPlugCategory() override { return kPlugCategEffect; }

  const TapDelayLine& Line(int32_t tap) const { return lines_[tap]; }
  float TapMs(int32_t tap) const { return tapMs_[tap]; }
  float InputPeak(int32_t c) const { return inPeak_[c]; }
  float OutputPeak(int32_t c) const { return outPeak_[c]; }

 protected:
  int32_t RecordSlot(int32_t index) const override { return RecordSlotOf(index); }
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override;
  void ResetMeters() override { inPeak_[0] = inPeak_[1] = outPeak_[0] = outPeak_[1] = 0.0f; }
  void OnSampleRate(double rate) override;
  void OnBlockSize(int32_t frames) override;

 private:
  double DisplayDb(int32_t index) const;
  void FollowHostTempo();
  void SizeBlocks(int32_t frames);

  TapDelayLine lines_[kTaps];
  std::vector<double> tapOut_[kTaps][2];
  std::vector<double> in_[2];
  float tapMs_[kTaps] = {};
  float outputGain_ = 1.0f;
  float inputGain_ = 1.0f;
  float inPeak_[2] = {};
  float outPeak_[2] = {};
  float syncedMs_ = -1.0f;  // a tap time set by tempo sync, taken exactly
  int32_t blockFrames_ = 0;
};

}  // namespace tapdelay

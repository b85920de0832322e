// The bit reducer effect: parameters, programs and the shell around its unit.
#pragma once

#include "BitReduceUnit.h"
#include "framework/EffectShell.h"

class BitReducer : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'B', 'c');
  enum Param : int32_t { kOnOff = 0, kOutput, kInput, kSampleDivide, kBitWidth, kMode, kMono };

  explicit BitReducer(audioMasterCallback host);

  void suspend() override;
  void resume() override;
  void setProgram(int32_t program) override;
  void getParameterDisplay(int32_t index, char* text) override;
  BitReduceUnit& Unit() { return unit_; }

 protected:
  int32_t RecordSlot(int32_t index) const override { return index == kMode ? 6 : index == kMono ? 5 : index; }
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override { unit_.Reset(); }
  void OnSampleRate(double) override { unit_.Reset(); }

 private:
  double LevelDb(int32_t index) const;
  int32_t WholeValue(int32_t index) const;

  BitReduceUnit unit_{EffectLock()};
};

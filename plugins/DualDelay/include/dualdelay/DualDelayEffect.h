// The dual delay effect: 28 host parameters on the older kit's records, two
// hidden linear gain records, Link mirroring of the two lines, tempo modes
// and the block path around the engine.
#pragma once

#include <vector>

#include "dualdelay/DualDelayEngine.h"
#include "dualdelay/DualDelayParams.h"
#include "framework/CParamValue.h"
#include "framework/EffectShell.h"

namespace dualdelay {

class DualDelayEffect : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('D', 'U', 'D', 'L');
  explicit DualDelayEffect(audioMasterCallback host);

  void suspend() override;
  void resume() override;
  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void setProgram(int32_t program) override;
  void getParameterDisplay(int32_t index, char* text) override;
  bool getParameterProperties(int32_t index, VstParameterProperties* p) override;
  int32_t setChunk(void* data, int32_t size, bool isPreset) override;

  // Editor operations: a control's change also moves and reports the other
  // line's parameter while Link is on.
  void SetParameterFromEditor(int32_t index, float value);
  void SetParameterFromControl(int32_t index, float value) override { SetParameterFromEditor(index, value); }
  void FormatParamText(const framework::CParamValue* record, char* text) const;
  const framework::CParamValue& Record(int32_t id) const;
  const DualDelayEngine& Engine() const { return engine_; }
  float InputPeak(int32_t c) const { return inPeak_[c]; }
  float OutputPeak(int32_t c) const { return outPeak_[c]; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override { engine_.Clear(); }
  void ResetMeters() override { inPeak_[0] = inPeak_[1] = outPeak_[0] = outPeak_[1] = 0.0f; }
  void OnSampleRate(double rate) override;
  void OnBlockSize(int32_t frames) override;

 private:
  // A line parameter without Link's mirroring and without host reports: the
  // mirroring's own step. The editor sets parameters only through
  // SetParameterFromEditor, so nothing outside calls it.
  void SetParameterUnlinked(int32_t index, float value);
  void SetGainRecord(int32_t id, float value);
  void ApplyTempoToDelay(Line line);
  void ApplyDelayTime(Line line);
  void CopyLeftToRight(bool report);
  void Automate(int32_t index, float value);
  framework::CParamValue& Param(int32_t index) { return params_[static_cast<size_t>(index)]; }

  framework::CParamValue params_[kNumParams];
  framework::CParamValue outputGain_;
  framework::CParamValue inputGain_;
  DualDelayEngine engine_;
  std::vector<float> source_[2];  // the selected inputs; the host's buffers stay untouched
  float inPeak_[2] = {};
  float outPeak_[2] = {};
  bool unlinked_ = false;       // inside SetParameterUnlinked: no mirroring
  bool fromGainRecord_ = false;  // a level set from its gain record keeps that record
};

}  // namespace dualdelay

// The modulation delay effect: 15 host parameters on the older kit's
// records, two hidden linear gain records, tempo modes, filters on the wet
// signal and a linear dry/wet balance around the oversampled engine.
#pragma once

#include <vector>

#include "framework/CParamValue.h"
#include "framework/EffectShell.h"
#include "framework/dsp/Biquad.h"
#include "moddelay/ModDelayEngine.h"
#include "moddelay/ModDelayParams.h"

namespace moddelay {

class ModDelayEffect : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('M', 'O', 'D', 'Y');
  explicit ModDelayEffect(audioMasterCallback host);

  void suspend() override;
  void resume() override;
  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void getParameterDisplay(int32_t index, char* text) override;
  bool getParameterProperties(int32_t index, VstParameterProperties* p) override;
  int32_t setChunk(void* data, int32_t size, bool isPreset) override;
  int32_t canDo(char* text) override;

  void FormatParamText(const framework::CParamValue* record, char* text) const;
  const framework::CParamValue& Record(int32_t id) const;
  const ModDelayEngine& Engine() const { return engine_; }
  float InputPeak(int32_t c) const { return inPeak_[c]; }
  float OutputPeak(int32_t c) const { return outPeak_[c]; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override { engine_.Reset(); }
  void ResetMeters() override { inPeak_[0] = inPeak_[1] = outPeak_[0] = outPeak_[1] = 0.0f; }
  void OnSampleRate(double rate) override;
  void OnBlockSize(int32_t frames) override;
  // A time-mode change acts on the delay only while the editor's window is open.
  virtual bool EditorWindowOpen() const { return false; }

 private:
  void SetGainRecord(int32_t id, float value);
  void ApplyTempoToDelay(bool store);
  void DesignHighPass();
  void DesignLowPass();
  void SizeBlocks(int32_t frames);
  framework::CParamValue& Param(int32_t index) { return params_[static_cast<size_t>(index)]; }

  framework::CParamValue params_[kNumParams];
  framework::CParamValue outputGain_;
  framework::CParamValue inputGain_;
  ModDelayEngine engine_;
  framework::CBiquadFilter lowPass_[2];
  framework::CBiquadFilter highPass_[2];
  std::vector<double> dry_[2], wet_[2], filt_[2];
  int32_t sampleRate_ = 44100;
  int32_t blockFrames_ = 0;
  float inPeak_[2] = {};
  float outPeak_[2] = {};
  bool fromGainRecord_ = false;
};

}  // namespace moddelay

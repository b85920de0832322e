// The mid/side equaliser: left and right become a centre (L + R) and a side
// (L - R) signal, each through a linear-phase low shelf, peak and high shelf
// and its own volume, then back to left and right with an output level. The
// bands' constant delay is the latency reported to the host.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "LinearPhaseBand.h"
#include "SignalPath.h"
#include "framework/CParamValue.h"
#include "framework/EffectShell.h"

class AMidSideGainEQ : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'M', 'S');
  static constexpr int32_t kNumParams = 19;
  static constexpr int32_t kNumPrograms = 32;
  enum Param : int32_t {
    kOnOff = 0,
    kOutputLevel = 1,
    kInputLevel = 2,
    kCenterEq = 3,
    kCenterLoGain = 4,
    kCenterVol = 10,
    kSideEq = 11,
    kSideLoGain = 12,
    kSideVol = 18,
  };
  // Hidden linear gains the faders drive.
  enum Hidden : int32_t { kOutputGain = 1000, kInputGain = 1001, kCenterGain = 1002, kSideGain = 1003 };

  explicit AMidSideGainEQ(audioMasterCallback host);

  void setParameter(int32_t index, float value) override;
  int32_t setChunk(void* data, int32_t size, bool isPreset) override;
  void setSampleRate(float sampleRate) override;
  void suspend() override;
  void resume() override;
  void processDoubleReplacing(double** inputs, double** outputs, int32_t frames) override;
  void getParameterDisplay(int32_t index, char* text) override;
  bool getParameterProperties(int32_t index, VstParameterProperties* p) override;
  bool canParameterBeAutomated(int32_t index) override;
  bool setBypass(bool onOff) override;
  int32_t canDo(char* text) override;
  VstPlugCategory getPlugCategory() override { return kPlugCategEffect; }

  // Editor side.
  void SetParameterFromEditor(int32_t id, float value);
  // Only the record (and so the shown text) takes the value: a Lo gain knob
  // tells the effect once, when it is released, as a Lo band redesigns its
  // long filter.
  void PreviewParameterFromEditor(int32_t id, float value);
  void GetParamDisplayText(const framework::CParamValue* record, char* text) const;
  void GetPeakLevels(double* inLeft, double* inRight, double* outLeft, double* outRight);
  void GetMidSidePeaks(double* mid, double* side);
  void ApplyPreset(int32_t program);
  int32_t StorePreset(int32_t program, const char* name) { return SaveProgramToBank(program, name); }

  const framework::CParamValue& Record(int32_t id) const;
  int32_t latency() const { return latency_; }
  const midside::LinearPhaseBand& Band(int32_t group, int32_t band) const { return *bands_[3 * group + band]; }
  double EngineSampleRate() const { return sampleRate_; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override;
  void ResetMeters() override;
  void OnBlockSize(int32_t blockSize) override;
  // Writes the default bank into the preset folder; false (after the
  // message) when it cannot.
  bool WriteDefaultBank();

 private:
  framework::CParamValue& MutableRecord(int32_t id);
  void UpdateBand(int32_t group, int32_t band);
  void UpdateEngineEnable();
  void ReconfigureEngine();
  void ProcessChunk(const float* inL, const float* inR, float* outL, float* outR, int32_t n);
  // The six bands over one block of the centre and side signals.
  void RunEngine(int32_t n);
  void PointPathsAtBuffers();
  int32_t BandFrequency(int32_t group, int32_t band) const;
  static float Gain(const framework::CParamValue& hidden);

  std::array<framework::CParamValue, kNumParams> params_;
  std::array<framework::CParamValue, 4> hidden_;
  std::array<std::unique_ptr<midside::LinearPhaseBand>, 6> bands_;
  double sampleRate_ = 44100.0;
  int32_t blockSize_ = 256;
  int32_t latency_ = 0;
  bool bypass_ = false;
  bool fromHidden_ = false;
  // Per signal the block and its second buffer, where the result is left.
  std::vector<float> center_, centerResult_, side_, sideResult_;
  std::array<midside::SignalPath, 2> paths_;
  std::vector<float> doubleIn_[2], doubleOut_[2];
  float inputPeak_[2] = {0, 0}, outputPeak_[2] = {0, 0}, midPeak_ = 0, sidePeak_ = 0;
};

// The six-band equaliser effect: input gain, six selectable second-order
// bands in series, output gain, block meters and the output spectrum.
#pragma once

#include <memory>
#include <vector>

#include "SpectrumAnalyser.h"
#include "framework/EffectShell.h"
#include "framework/dsp/Biquad.h"

struct SixPeaks {
  double inLeft, inRight, outLeft, outRight;
};

class AMultiVivaDA : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', '6', 'E', 'Q');
  static constexpr int32_t kNumParams = 33;
  static constexpr int32_t kBands = 6;
  static constexpr int32_t kOnOff = 0, kOutput = 1, kInput = 2, kBandOn = 3, kType = 9, kFreq = 15, kGain = 21,
                           kQ = 27;

  explicit AMultiVivaDA(audioMasterCallback host);

  void setProgram(int32_t program) override;
  void processDoubleReplacing(double** inputs, double** outputs, int32_t frames) override;
  void getParameterDisplay(int32_t index, char* text) override;
  void getParameterName(int32_t index, char* text) override;
  bool getParameterProperties(int32_t index, VstParameterProperties* p) override;

  double GetParameterReal(int32_t index) const;
  void GetParamDisplayRange(int32_t index, double* lo, double* hi) const;
  void SetParameterFromTypedValue(int32_t index, double real);
  void SetSpectrumEnabled(float value);
  bool IsProgramModified() const;
  // The whole factory bank over the working one; the current program stays.
  void RestoreFactoryBank();
  // A program chosen from the editor's menu: copied over the current one,
  // then the working bank is written as the default bank file.
  void CopyProgramAndStoreBank(int32_t program);

  SixPeaks Peaks();
  uint16_t BlocksProcessed() const { return blocks_; }
  SpectrumAnalyser& Spectrum() { return spectrum_; }
  // Band b (0..5), channel 0 left, 1 right.
  const framework::CBiquadFilter& Section(int32_t band, int32_t channel) const {
    return sections_[static_cast<size_t>(band * 2 + channel)];
  }
  int32_t BandType(int32_t band) const;
  // A band runs and a text says "ON" only at exactly 1.
  static bool IsOn(float value) { return value == 1.0f; }
  // The delay state of one band section.
  struct History {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  };

 protected:
  int32_t RecordSlot(int32_t index) const override;
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override;
  void ResetMeters() override { peaks_ = {0, 0, 0, 0}; }
  void OnSampleRate(double rate) override;
  void OnBlockSize(int32_t size) override;
  // The editor's graph follows the rate and the bands.
  virtual void OnGraphChanged() {}
  virtual void OnRateChanged(double) {}

 private:
  template <class T>
  void Run(T** inputs, T** outputs, int32_t frames);
  template <class T>
  void RunPiece(T** inputs, T** outputs, int32_t offset, int32_t count);
  void UpdateBand(int32_t band);
  double RealOf(int32_t index) const;

  // Designs and response tables; the processing keeps its own state.
  std::vector<framework::CBiquadFilter> sections_;
  History history_[2 * kBands];
  std::vector<float> floatWork_[2];
  std::vector<double> doubleWork_[2];
  int32_t dspBlockSize_ = 0;
  SixPeaks peaks_{0, 0, 0, 0};
  SpectrumAnalyser spectrum_;
  uint16_t blocks_ = 0xFFFF;
};

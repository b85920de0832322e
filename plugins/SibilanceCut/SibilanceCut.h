// The de-esser: a peak compressor acting when the band between LowFreq and
// HiFreq rises above the threshold, either on the whole signal keyed by the
// band (side-chain mode) or on the band alone between shelving splits.
#pragma once

#include <array>
#include <vector>

#include "framework/EffectShell.h"
#include "framework/dsp/Biquad.h"
#include "framework/dsp/LockedCompressor.h"
#include "framework/dsp/Lowpass.h"

class SibilanceCut : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'D', 'e', 'E');
  enum Param : int32_t {
    kOnOff = 0, kOutput, kInput, kThreshold, kRatio, kAttack, kRelease, kLowFreq, kHiFreq, kSideChain, kAutoThreshold
  };

  explicit SibilanceCut(audioMasterCallback host);

  void suspend() override;
  void resume() override;
  void getParameterDisplay(int32_t index, char* text) override;

  // Editor operations.
  // The gain the reduction meter shows, as a factor; 1.0 when nothing reduces.
  float GetGainMeter();
  void SetListen(bool on);
  struct Peaks {
    float inL, inR, outL, outR;
  };
  Peaks GetPeaks();
  bool Listening() const { return listen_ != 0; }
  // Counts processed blocks, for the editor's gain-reduction meter.
  uint16_t ReductionCounter() const { return reductionCounter_; }

 protected:
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override { comp_.InitRun(); }
  void ResetMeters() override { peaks_ = {0, 0, 0, 0}; }
  void OnSampleRate(double rate) override;
  void OnBlockSize(int32_t frames) override;

 private:
  void ProcessPiece(const float* inL, const float* inR, float* outL, float* outR, int32_t n);
  void UpdateLowBand();
  void UpdateHighBand();
  double LevelDb(int32_t index) const;
  WAVEFORMATEX DesignFormat() const;

  framework::locked::CQVTComp comp_;
  // high shelf and low shelf at LowFreq, then at HiFreq; one section per channel
  std::array<std::array<framework::CBiquadFilterCompact, 2>, 4> shelves_;
  framework::CQVTLPF highPass_{0, true};
  framework::CQVTLPF lowPass_{1, true};
  double outputGain_ = 1.0;
  int32_t listen_ = 0;
  int32_t capacity_ = 0;
  std::array<std::vector<float>, 12> work_;  // the scaled input pair, then W0..W4
  Peaks peaks_{0, 0, 0, 0};
  uint16_t meterCounter_ = 0xFFFF;
  uint16_t reductionCounter_ = 0xFFFF;
};

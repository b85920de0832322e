// The four-band compressor: shelving crossovers split the input into four
// overlapping bands, each with its own gain and peak compressor, summed and
// scaled by the output gain.
#pragma once

#include <array>
#include <vector>

#include "framework/EffectShell.h"
#include "framework/dsp/Biquad.h"
#include "framework/dsp/LockedCompressor.h"

class MultiDyn : public framework::EffectShell {
 public:
  static constexpr int32_t kUniqueId = vst2::FourCC('V', 'x', 'M', 'C');
  static constexpr int32_t kBands = 4;
  enum Param : int32_t { kOnOff = 0, kOutput, kInput, kLowFreq, kMidFreq, kHiFreq, kFirstBand };
  enum BandParam : int32_t { kBandOn = 0, kThreshold, kRatio, kAttack, kRelease, kBandOutput };
  static constexpr int32_t BandIndex(int32_t band, int32_t k) { return kFirstBand + 6 * band + k; }

  explicit MultiDyn(audioMasterCallback host);

  void suspend() override;
  void getParameterDisplay(int32_t index, char* text) override;

  // An editor operation that differs from the shell's.
  double GetParameterReal(int32_t index) const;

  struct Peaks {
    float inL, inR, outL, outR;
  };
  Peaks GetPeaks();

 protected:
  int32_t RecordSlot(int32_t index) const override;
  void ApplyParameter(int32_t index, float value) override;
  void ProcessBlock(float** inputs, float** outputs, int32_t frames) override;
  void ResetDsp() override;
  void ResetMeters() override { peaks_ = {0, 0, 0, 0}; }
  void OnSampleRate(double rate) override;
  void OnBlockSize(int32_t frames) override;

 private:
  void DesignCrossover(int32_t crossover);
  void ProcessPiece(const float* inL, const float* inR, float* outL, float* outR, int32_t frames);
  double LevelDb(int32_t index) const;

  // high shelf then low shelf at each crossover, one section per channel
  std::array<std::array<framework::CBiquadFilterCompact, 2>, 6> sections_;
  std::array<framework::locked::CQVTComp, kBands> comps_;
  std::array<float, kBands> bandGain_{1, 1, 1, 1};
  double outputGain_ = 1.0;
  std::array<double, 3> crossoverHz_{200, 1000, 4000};
  int32_t capacity_ = 0;
  std::vector<float> inL_, inR_, aL_, aR_, bL_, bR_;
  std::array<std::vector<float>, 2 * kBands> bandOut_;
  Peaks peaks_{0, 0, 0, 0};
};

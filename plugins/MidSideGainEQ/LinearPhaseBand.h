// One equaliser band of one signal: a linear-phase FIR designed while audio
// runs and installed between blocks, applied with a constant delay fixed by
// the sample rate, so neither a change of the band nor switching it changes
// the plug-in's latency. Short filters run as a direct FIR; long ones through
// the partitioned convolver, where a new filter takes over by a cross-fade
// from the old one (the new convolver is first fed the recent input, so it
// joins with its full response instead of from silence).
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "FirDesign.h"
#include "PartitionedConvolver.h"

namespace midside {

constexpr int32_t kConvolverSmallPartition = 256;
constexpr int32_t kConvolverLargePartition = 8192;
constexpr int32_t kCrossFadeSamples = 256;

class LinearPhaseBand {
 public:
  LinearPhaseBand(double minWidthHz, bool useConvolver);

  // Lengths, delay and buffers for the rate and the largest block; the filter
  // must be designed again afterwards (until then the band passes delayed).
  void Configure(double sampleRate, int32_t blockSize);
  double sampleRate() const { return sampleRate_; }
  int32_t blockSize() const { return blockSize_; }
  bool useConvolver() const { return useConvolver_; }
  // The taps of the longest filter this band makes at this rate.
  int32_t maxTapCount() const { return maxTaps_; }
  // Samples by which the band delays, filtered or not.
  int32_t delay() const { return useConvolver_ ? maxTaps_ / 2 : maxTaps_ - maxTaps_ / 2; }
  int32_t tapCount() const { return tapCount_; }
  BandKind kind() const { return kind_; }
  const std::vector<float>& coefficients() const { return coefficients_; }

  // Designs into the pending filter. The shelves return false and do nothing
  // when the request equals the last one.
  bool DesignLowShelf(double freqHz, double gainDb);
  bool DesignHighShelf(double freqHz, double gainDb);
  bool DesignPeak(double freqHz, double gainDb);

  // active: the gain is not 0 dB; enabled: the signal's EQ is on.
  void SetActive(bool active) { active_ = active; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool active() const { return active_; }
  bool enabled() const { return enabled_; }
  // Whether the band's output is (or is fading to) the filtered path.
  bool filtering() const;
  bool fading() const { return fadeLeft_ > 0; }

  // Any count: longer blocks run in pieces of the block size.
  void Process(const float* in, float* out, int32_t count);
  // Clears the delay lines and filter state.
  void Reset();

 private:
  enum class Source { kDry, kConvolver0, kConvolver1 };

  bool Accept(FirDesignResult design, BandKind kind);
  void InstallPending();
  void ProcessDirect(const float* in, float* out, int32_t n);
  void ProcessConvolved(const float* in, float* out, int32_t n);
  void StartTransitions();
  void Prime(PartitionedConvolver& convolver);
  // Source samples for the piece: dry from the history, or a convolver's output.
  void Render(Source source, const double* in, double* out, int32_t n);
  void PushToRing(const float* in, int32_t n);

  double minWidthHz_;
  bool useConvolver_;
  double sampleRate_ = 44100.0;
  int32_t blockSize_ = 256;
  int32_t maxTaps_ = 1;

  // The last request, for the shelves' test of an unchanged request.
  double lastGainDb_ = 0.0;
  double lastNormalizedFreq_ = 0.0;
  double lastWidthHz_ = 0.0;
  BandKind lastKind_ = BandKind::kNone;

  std::vector<float> pending_;
  BandKind pendingKind_ = BandKind::kNone;
  std::atomic<bool> ready_{false};
  std::vector<float> coefficients_;
  int32_t tapCount_ = 0;
  BandKind kind_ = BandKind::kNone;
  bool haveFilter_ = false;
  bool active_ = true;
  bool enabled_ = true;

  // Direct form: the last maxTaps_ inputs, then the current piece.
  std::vector<float> history_;

  // Convolver form: input ring of at least twice the delay, in whole small
  // blocks (dry path and priming).
  std::vector<float> ring_;
  int32_t ringPos_ = 0;
  PartitionedConvolver convolvers_[2];
  bool convolverLoaded_[2] = {false, false};
  int32_t live_ = 0;
  bool standbyPending_ = false;
  Source current_ = Source::kDry;
  Source fadeFrom_ = Source::kDry;
  int32_t fadeLeft_ = 0;
  std::vector<double> inD_, outD_, fromD_, primeOut_;
};

}  // namespace midside

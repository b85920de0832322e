// The algorithmic reverb's signal core: pre-delay, two input diffusers and a
// figure-eight tank of two cross-coupled branches with a damping low-pass,
// seven output taps per side and a dry/wet mix. All lines share one ring of
// 2^19 doubles; lengths scale with the room size and the sample rate.
// Settings arrive as 16.16 fixed point and are refused outside their ranges.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/mmreg.h"

namespace reverb {

class CReverbCore {
 public:
  static constexpr int32_t kRingSize = 1 << 19;

  CReverbCore();

  // IEEE float, 32 bits, at most 192000 Hz; clears the ring. 0 when refused.
  int32_t SetFormat(const WAVEFORMATEX* format);
  int32_t SetActive(int32_t on);
  int32_t SetInputLevel(int32_t db);
  int32_t SetOutputLevel(int32_t db);
  int32_t SetRoomSize(int32_t meters);
  int32_t SetReverbTime(int32_t seconds);
  int32_t SetPreDelay(int32_t ms);
  int32_t SetDensity(int32_t percent);
  int32_t SetHFDump(int32_t hz);
  int32_t SetBalance(int32_t percent);
  // 0 (outputs untouched) until a format is set. in and out may be the same.
  int32_t Process(float* const in[2], int32_t n, float* const out[2], int32_t* processed);

  int32_t SampleRate() const { return rate_; }
  int32_t PreDelayLength() const { return preDelay_; }
  double DecayGain() const { return a_; }
  // Length of line factor index (the layout's order), in samples.
  int32_t Length(int32_t factor) const { return lengths_[factor]; }
  static constexpr int32_t kFactorCount = 22;

 private:
  void ComputeLevels();
  void ComputeLengths();
  void ComputeDecay();
  void ComputePreDelay();
  void ComputeDiffusion() { diffusion_ = 0.3 + 0.004 * Fixed(density_); }
  void ComputeFilters();
  void ComputeMix();
  static double Fixed(int32_t v) { return v / 65536.0; }
  double& At(int32_t position) { return ring_[static_cast<size_t>((write_ + position) & (kRingSize - 1))]; }

  int32_t inputDb_ = 0, outputDb_ = 0;
  int32_t roomSize_ = 30 << 16, reverbTime_ = 1 << 16, preDelayMs_ = 80 << 16;
  int32_t density_ = 50 << 16, hfDump_ = 5000 << 16, balance_ = 50 << 16;
  int32_t active_ = 1;
  int32_t rate_ = 0;
  std::vector<double> ring_;
  int32_t write_ = 0;

  double gIn_ = 1, gOut_ = 1, diffusion_ = 0.5, a_ = 0, k1_ = 0, k2_ = 0, dry_ = 0.5, wet_ = 0.625;
  double shelfE_ = 0, lowpassB_ = 0.5, lowpassZ_ = 0;
  int32_t preDelay_ = 1;
  int32_t lengths_[kFactorCount] = {};
};

}  // namespace reverb

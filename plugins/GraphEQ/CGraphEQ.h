// The graphic equaliser's filter bank: input gain, fifteen peaking sections
// in series per channel on fixed centres, output gain, block peaks.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "CEqualizerUnit.h"

struct GraphPeaks {
  float inLeft, inRight, outLeft, outRight;
};

class CGraphEQ {
 public:
  static constexpr int kBands = 15;
  static const float kCentres[kBands];

  CGraphEQ();

  void SetSampleRate(int32_t rate);
  void SetBandGain(int32_t band, int32_t levelFixed);
  void SetBandQ(int32_t band, int32_t qFixed);
  void SetEnabled(int32_t enabled);
  void SetInputGain(float db);
  void SetOutputGain(float db);
  void RebuildSections();
  void AllocateBuffers(int32_t frames);
  // Blocks longer than the work buffers run in pieces.
  void Process(const float* const* in, int32_t frames, float* const* out);
  GraphPeaks Peaks();

  float BandGain(int32_t band) const { return gain_[static_cast<size_t>(band)]; }
  std::recursive_mutex& Lock() { return lock_; }

 private:
  void DesignBand(int32_t band);
  void ProcessPiece(const float* const* in, int32_t offset, int32_t count, float* const* out);

  std::recursive_mutex lock_;
  int32_t rate_ = 44100;
  std::vector<std::unique_ptr<CEqualizerUnit>> sections_;  // 2k left, 2k + 1 right
  std::array<float, kBands> gain_{}, q_{};
  float inputDb_ = 0.0f, outputDb_ = -6.0f;
  int32_t enabled_ = 1;
  int32_t frames_ = 0;
  std::vector<float> a_[2], b_[2];
  GraphPeaks peaks_{0, 0, 0, 0};
};

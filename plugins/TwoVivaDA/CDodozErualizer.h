// The two-band equaliser's filter unit: input factor, two shelf/peak bands in
// series on each channel, output factor, under a lock of its own. Each
// sample runs through both bands at once, so a block of any length needs no
// work buffers.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "framework/dsp/Biquad.h"

class CDodozErualizer {
 public:
  CDodozErualizer() { Reset(); }

  void Reset();
  void SetSampleRate(double rate);
  // Replaces the sections by new ones, designed and with a cleared state.
  void BuildFilters();
  void ClearStates();

  void SetBandEnabled(int32_t band, int32_t enabled);
  void SetInputGain(int32_t levelFixed);
  void SetOutputGain(int32_t levelFixed);
  void SetType(int32_t band, int32_t type);
  void SetGain(int32_t band, int32_t gainFixed);
  void SetFrequency(int32_t band, int32_t hzFixed);
  void SetQ(int32_t band, int32_t qFixed);

  // Without sections the outputs keep what the caller put there.
  void Process(const float* const* in, float* const* out, int32_t frames);

  std::mutex& Lock() { return lock_; }
  float InputFactor() const { return inputFactor_; }
  float OutputFactor() const { return outputFactor_; }
  const framework::CBiquadFilterCompact& Section(int32_t band, int32_t channel) const {
    return sections_[static_cast<size_t>(channel * 2 + band)];
  }

 private:
  void Redesign(int32_t band);
  struct History {
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  };

  std::mutex lock_;
  double sampleRate_ = 44100.0;
  float inputLevel_ = 0, outputLevel_ = 0;
  float inputFactor_ = 1, outputFactor_ = 1;
  // The designs, band 1 left, band 2 left, band 1 right, band 2 right; the
  // history of each is ours, kept in locals while a block runs.
  std::vector<framework::CBiquadFilterCompact> sections_;
  History history_[4];
  float gain_[2]{}, frequency_[2]{}, q_[2]{};
  int32_t type_[2]{}, enabled_[2]{};
  bool flat_[2]{};
};

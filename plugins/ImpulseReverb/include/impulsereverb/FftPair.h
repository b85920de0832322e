// Forward and backward complex transforms of one size for both channels,
// in place on the pair's own work buffers.
#pragma once

#include <cstdint>

#include "fft/Fft.h"
#include "impulsereverb/AlignedBuffer.h"

namespace impulsereverb {

class FftPair {
 public:
  FftPair() = default;
  ~FftPair() { Destroy(); }
  FftPair(const FftPair&) = delete;
  FftPair& operator=(const FftPair&) = delete;

  // n complex points; nothing happens when the size is already n.
  bool Create(int32_t n);
  void Destroy();
  int32_t Size() const { return n_; }

  // count (at most n / 2) real samples zero-padded to n points into n complex values.
  void Forward(int32_t channel, const double* samples, int32_t count, double* spectrum);
  // out[k] += re(inverse(spectrum))[k] / (2 n) for k < n.
  void BackwardAdd(int32_t channel, const double* spectrum, double* out);
  // Both channels through one transform: the left signal as the real part,
  // the right as the imaginary part, split (or joined) by their symmetry.
  void ForwardBoth(const double* left, const double* right, int32_t count, double* spectrumL, double* spectrumR);
  void BackwardAddBoth(const double* spectrumL, const double* spectrumR, double* outL, double* outR);

 private:
  int32_t n_ = 0;
  AlignedBuffer work_[2];
  fft::FftPlan* forward_[2] = {};
  fft::FftPlan* backward_[2] = {};
};

}  // namespace impulsereverb

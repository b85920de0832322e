// Forward and backward transforms of one size for both channels of a real
// stereo signal at once, in place on the pair's own work buffer. Spectra are
// half spectra in rows (SpectrumProducts.h).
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
  // Doubles in each row of a spectrum; a spectrum holds two rows.
  int32_t Stride() const { return stride_; }

  // count (at most n / 2) samples of each channel, zero-padded to n points:
  // the left signal goes in as the real part, the right as the imaginary
  // part, and the two spectra are split by their symmetry.
  void ForwardBoth(const double* left, const double* right, int32_t count, double* spectrumL, double* spectrumR);
  // One channel alone: a silent signal keeps an exactly silent spectrum.
  void Forward(const double* samples, int32_t count, double* spectrum);
  // out[k] += inverse(spectrum)[k] / (2 n) for k < n, both channels through
  // one transform of L + i R, whose results are both real.
  void BackwardAddBoth(const double* spectrumL, const double* spectrumR, double* outL, double* outR) {
    BackwardBoth(spectrumL, spectrumR, outL, outR, true);
  }
  // The same into out, whatever it held.
  void BackwardBothInto(const double* spectrumL, const double* spectrumR, double* outL, double* outR) {
    BackwardBoth(spectrumL, spectrumR, outL, outR, false);
  }

 private:
  void BackwardBoth(const double* spectrumL, const double* spectrumR, double* outL, double* outR, bool add);
  // The bins past n / 2 of a spectrum's rows back to zero.
  void ClearPadding(double* spectrum) const;

  int32_t n_ = 0;
  int32_t stride_ = 0;
  AlignedBuffer work_;
  fft::FftPlan* forward_ = nullptr;
  fft::FftPlan* backward_ = nullptr;
};

}  // namespace impulsereverb

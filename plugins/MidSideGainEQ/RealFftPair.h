// A forward and a backward transform of N real samples through the complex
// engine at N/2 points: the samples are read as N/2 complex values, and the
// two halves of the spectrum are untangled with one pass of twiddles. The
// spectrum is kept as N/2 + 1 bins in split form (all real parts, then all
// imaginary parts), which the multiply-accumulate loops vectorise.
#pragma once

#include <cstdint>
#include <vector>

#include "fft/Fft.h"

namespace midside {

class RealFftPair {
 public:
  RealFftPair() = default;
  ~RealFftPair() { Destroy(); }
  RealFftPair(const RealFftPair&) = delete;
  RealFftPair& operator=(const RealFftPair&) = delete;

  // n a power of two, at least 4. measure: time the kernel sets and keep the
  // fastest (for transforms that run on every block).
  bool Create(int32_t n, bool measure = false);
  void Destroy();
  int32_t size() const { return size_; }
  // Bins of a spectrum; a spectrum takes 2 x bins() doubles.
  int32_t bins() const { return size_ / 2 + 1; }
  // spectrum = DFT of `count` samples placed at `offset`, zeros elsewhere
  // (float or double samples).
  template <class Sample>
  void Forward(const Sample* samples, int32_t offset, int32_t count, double* spectrum);
  // N times the inverse transform of spectrum (no scaling), in the pair's own
  // buffer: valid until the pair's next transform.
  const double* Backward(const double* spectrum);

 private:
  int32_t size_ = 0;
  int32_t half_ = 0;
  std::vector<double> work_;  // half_ complex values
  std::vector<double> cos_, sin_;  // of 2 pi k / N, k = 0 .. half_
  fft::FftPlan* forward_ = nullptr;
  fft::FftPlan* backward_ = nullptr;
};

// sum += x times h over `bins` complex values in split form (x, h and sum
// each hold the real parts, then `bins` further on the imaginary parts).
void MultiplyAccumulateSplit(const double* x, const double* h, double* sum, int32_t bins);

}  // namespace midside

#include "OutputSpectrum.h"

#include <cmath>
#include <cstring>

namespace eightband {

OutputSpectrum::OutputSpectrum() { SetSampleRate(44100.0); }

OutputSpectrum::~OutputSpectrum() { fft::DestroyFftPlanLocked(plan_); }

OutputSpectrum::Buffer OutputSpectrum::Aligned(int32_t count) {
  const size_t bytes = (static_cast<size_t>(count) * sizeof(double) + 31) / 32 * 32;
  Buffer b(static_cast<double*>(std::aligned_alloc(32, bytes)));
  if (b) std::memset(b.get(), 0, bytes);
  return b;
}

void OutputSpectrum::SetSampleRate(double rate) {
  const int32_t n = rate > 96000.0 ? 8192 : rate > 44100.0 ? 4096 : 2048;
  if (n != size_) {
    window_ = Aligned(n);
    for (int32_t m = 0; m < n; ++m) window_[m] = 0.5 - 0.5 * std::cos(2.0 * M_PI * m / n);
    samples_ = Aligned(n);
    magnitude_ = Aligned(n);
    fft::DestroyFftPlanLocked(plan_);
    // The real block goes through a transform of half its length, its even
    // samples as real parts and its odd ones as imaginary parts.
    work_ = Aligned(n);
    plan_ = fft::CreateFftPlanLocked(n / 2, work_.get(), work_.get(), fft::kFftForward, fft::FFT_ESTIMATE);
    twiddle_ = Aligned(n + 2);
    for (int32_t k = 0; k <= n / 2; ++k) {
      twiddle_[2 * k] = std::cos(2.0 * M_PI * k / n);
      twiddle_[2 * k + 1] = -std::sin(2.0 * M_PI * k / n);
    }
    size_ = n;
  } else {
    std::memset(magnitude_.get(), 0, static_cast<size_t>(n) * sizeof(double));
  }
  writeAt_ = 0;
  interval_ = static_cast<uint32_t>(static_cast<float>(rate) * 200.0f / 1000.0f);
  halfRate_ = static_cast<float>(rate / 2.0);
  binWidth_ = static_cast<float>(rate / n);
}

void OutputSpectrum::Compute() {
  if (plan_ == nullptr) return;
  for (int32_t i = 0; i < size_; ++i) work_[i] = samples_[i] * window_[i];
  fft::ExecuteFftPlan(plan_);
  // Bin k of the whole block from bins k and h - k of the half-length one:
  // X = E + W^k O, with E and O the transforms of the even and odd samples.
  const int32_t h = size_ / 2;
  for (int32_t k = 0; k <= h; ++k) {
    const int32_t a = k < h ? k : 0, b = k > 0 ? h - k : 0;
    const double zr = work_[2 * a], zi = work_[2 * a + 1], cr = work_[2 * b], ci = -work_[2 * b + 1];
    const double er = (zr + cr) * 0.5, ei = (zi + ci) * 0.5;
    const double orr = (zi - ci) * 0.5, oi = (cr - zr) * 0.5;
    const double wr = twiddle_[2 * k], wi = twiddle_[2 * k + 1];
    const double xr = er + wr * orr - wi * oi, xi = ei + wr * oi + wi * orr;
    magnitude_[k] = std::sqrt(xr * xr + xi * xi);
  }
}

}  // namespace eightband

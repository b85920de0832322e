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
    work_ = Aligned(2 * n);
    plan_ = fft::CreateFftPlanLocked(n, work_.get(), work_.get(), fft::kFftForward, fft::FFT_ESTIMATE);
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
  for (int32_t i = 0; i < size_; ++i) {
    work_[2 * i] = samples_[i] * window_[i];
    work_[2 * i + 1] = 0.0;
  }
  fft::ExecuteFftPlan(plan_);
  for (int32_t k = 0; k <= size_ / 2; ++k) magnitude_[k] = std::sqrt(work_[2 * k] * work_[2 * k] + work_[2 * k + 1] * work_[2 * k + 1]);
}

}  // namespace eightband

#include "SpectrumAnalyser.h"

#include <cmath>
#include <cstring>

#include <emmintrin.h>

SpectrumAnalyser::SpectrumAnalyser() { Resize(2048); }

SpectrumAnalyser::~SpectrumAnalyser() { fft::DestroyFftPlanLocked(plan_); }

SpectrumAnalyser::Buffer SpectrumAnalyser::Allocate(int32_t count, bool zeroed) {
  const size_t bytes = (static_cast<size_t>(count) * sizeof(double) + 31) / 32 * 32;
  Buffer b(static_cast<double*>(std::aligned_alloc(32, bytes)));
  if (b && zeroed) std::memset(b.get(), 0, bytes);
  return b;
}

void SpectrumAnalyser::Resize(int32_t n) {
  size_ = n;
  window_ = Allocate(n, false);
  for (int32_t i = 0; i < n; ++i) window_[i] = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / n);
  magnitude_ = Allocate(n, true);
  analysis_ = Allocate(n, true);
  fft::DestroyFftPlanLocked(plan_);
  complex_ = Allocate(2 * n, true);
  plan_ = fft::CreateFftPlanLocked(n, complex_.get(), complex_.get(), fft::kFftForward, fft::FFT_ESTIMATE);
  std::memset(complex_.get(), 0, static_cast<size_t>(2 * n) * sizeof(double));
  writeIndex_ = 0;
}

void SpectrumAnalyser::SetSampleRate(double rate) {
  const int32_t n = rate > 96000 ? 8192 : rate > 44100 ? 4096 : 2048;
  if (n != size_) Resize(n);
  writeIndex_ = 0;
  halfRate_ = static_cast<float>(rate / 2);
  binWidth_ = static_cast<float>(rate / n);
  period_ = static_cast<int32_t>(rate * 200 / 1000);
}

void SpectrumAnalyser::Analyse() {
  if (plan_ == nullptr) return;
  for (int32_t i = 0; i < size_; ++i) {
    complex_[2 * i] = window_[i] * analysis_[i];
    complex_[2 * i + 1] = 0.0;
  }
  fft::ExecuteFftPlan(plan_);
  // Two bins at a time; hypot's care against overflow only where the plain
  // form overflows, as it is slow.
  const int32_t bins = size_ / 2 + 1;
  int32_t i = 0;
  for (; i + 2 <= bins; i += 2) {
    const __m128d a = _mm_load_pd(complex_.get() + 2 * i), b = _mm_load_pd(complex_.get() + 2 * i + 2);
    const __m128d a2 = _mm_mul_pd(a, a), b2 = _mm_mul_pd(b, b);
    _mm_storeu_pd(magnitude_.get() + i, _mm_sqrt_pd(_mm_add_pd(_mm_unpacklo_pd(a2, b2), _mm_unpackhi_pd(a2, b2))));
  }
  for (; i < bins; ++i) {
    const double re = complex_[2 * i], im = complex_[2 * i + 1];
    magnitude_[i] = std::sqrt(re * re + im * im);
  }
  for (i = 0; i < bins; ++i)
    if (!std::isfinite(magnitude_[i])) magnitude_[i] = std::hypot(complex_[2 * i], complex_[2 * i + 1]);
}

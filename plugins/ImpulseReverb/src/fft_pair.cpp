#include "impulsereverb/FftPair.h"

#include <cstring>

#include "impulsereverb/SpectrumProducts.h"

namespace impulsereverb {

bool FftPair::Create(int32_t n) {
  if (n == n_) return true;
  Destroy();
  if (!work_.Assign(static_cast<size_t>(2 * n))) return false;
  forward_ = fft::CreateFftPlanLocked(n, work_.data(), work_.data(), fft::kFftForward, fft::FFT_ESTIMATE);
  backward_ = fft::CreateFftPlanLocked(n, work_.data(), work_.data(), fft::kFftBackward, fft::FFT_ESTIMATE);
  if (forward_ == nullptr || backward_ == nullptr) {
    Destroy();
    return false;
  }
  n_ = n;
  stride_ = SpectrumStride(n);
  return true;
}

void FftPair::Destroy() {
  if (forward_ != nullptr) fft::DestroyFftPlanLocked(forward_);
  if (backward_ != nullptr) fft::DestroyFftPlanLocked(backward_);
  forward_ = backward_ = nullptr;
  work_.Release();
  n_ = stride_ = 0;
}

void FftPair::ForwardBoth(const double* left, const double* right, int32_t count, double* sl, double* sr) {
  double* w = work_.data();
  for (int32_t k = 0; k < count; ++k) {
    w[2 * k] = left[k];
    w[2 * k + 1] = right[k];
  }
  std::memset(w + 2 * count, 0, sizeof(double) * 2 * static_cast<size_t>(n_ - count));
  fft::ExecuteFftPlan(forward_);
  // L[k] = (Z[k] + conj Z[n-k]) / 2, R[k] = (Z[k] - conj Z[n-k]) / 2i
  double* li = sl + stride_;
  double* ri = sr + stride_;
  for (int32_t k = 0; k <= n_ / 2; ++k) {
    const int32_t m = (n_ - k) & (n_ - 1);
    const double zr = w[2 * k], zi = w[2 * k + 1], cr = w[2 * m], ci = -w[2 * m + 1];
    sl[k] = 0.5 * (zr + cr);
    li[k] = 0.5 * (zi + ci);
    sr[k] = 0.5 * (zi - ci);
    ri[k] = -0.5 * (zr - cr);
  }
}

void FftPair::Forward(const double* samples, int32_t count, double* spectrum) {
  double* w = work_.data();
  for (int32_t k = 0; k < count; ++k) {
    w[2 * k] = samples[k];
    w[2 * k + 1] = 0.0;
  }
  std::memset(w + 2 * count, 0, sizeof(double) * 2 * static_cast<size_t>(n_ - count));
  fft::ExecuteFftPlan(forward_);
  double* im = spectrum + stride_;
  for (int32_t k = 0; k <= n_ / 2; ++k) {
    spectrum[k] = w[2 * k];
    im[k] = w[2 * k + 1];
  }
}

void FftPair::BackwardAddBoth(const double* sl, const double* sr, double* outL, double* outR) {
  double* w = work_.data();
  const double* li = sl + stride_;
  const double* ri = sr + stride_;
  // W = L + i R; past n / 2, L and R are the conjugates of their mirror bins
  for (int32_t k = 0; k <= n_ / 2; ++k) {
    w[2 * k] = sl[k] - ri[k];
    w[2 * k + 1] = li[k] + sr[k];
  }
  for (int32_t k = 1; k < n_ / 2; ++k) {
    w[2 * (n_ - k)] = sl[k] + ri[k];
    w[2 * (n_ - k) + 1] = sr[k] - li[k];
  }
  fft::ExecuteFftPlan(backward_);
  const double scale = 1.0 / (2.0 * n_);
  for (int32_t k = 0; k < n_; ++k) {
    outL[k] += w[2 * k] * scale;
    outR[k] += w[2 * k + 1] * scale;
  }
}

}  // namespace impulsereverb

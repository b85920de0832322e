#include <cstring>

#include "impulsereverb/FftPair.h"

namespace impulsereverb {

bool FftPair::Create(int32_t n) {
  if (n == n_) return true;
  Destroy();
  for (int32_t c = 0; c < 2; ++c) {
    if (!work_[c].Assign(static_cast<size_t>(2 * n))) return false;
    forward_[c] = fft::CreateFftPlanLocked(n, work_[c].data(), work_[c].data(), fft::kFftForward, fft::FFT_ESTIMATE);
    backward_[c] = fft::CreateFftPlanLocked(n, work_[c].data(), work_[c].data(), fft::kFftBackward, fft::FFT_ESTIMATE);
    if (forward_[c] == nullptr || backward_[c] == nullptr) {
      Destroy();
      return false;
    }
  }
  n_ = n;
  return true;
}

void FftPair::Destroy() {
  for (int32_t c = 0; c < 2; ++c) {
    if (forward_[c] != nullptr) fft::DestroyFftPlanLocked(forward_[c]);
    if (backward_[c] != nullptr) fft::DestroyFftPlanLocked(backward_[c]);
    forward_[c] = backward_[c] = nullptr;
    work_[c].Release();
  }
  n_ = 0;
}

void FftPair::Forward(int32_t channel, const double* samples, int32_t count, double* spectrum) {
  double* w = work_[channel].data();
  std::memset(w, 0, sizeof(double) * 2 * static_cast<size_t>(n_));
  for (int32_t k = 0; k < count; ++k) w[2 * k] = samples[k];
  fft::ExecuteFftPlan(forward_[channel]);
  std::memcpy(spectrum, w, sizeof(double) * 2 * static_cast<size_t>(n_));
}

void FftPair::BackwardAdd(int32_t channel, const double* spectrum, double* out) {
  double* w = work_[channel].data();
  std::memcpy(w, spectrum, sizeof(double) * 2 * static_cast<size_t>(n_));
  fft::ExecuteFftPlan(backward_[channel]);
  const double scale = 1.0 / (2.0 * n_);
  for (int32_t k = 0; k < n_; ++k) out[k] += w[2 * k] * scale;
}

void FftPair::ForwardBoth(const double* left, const double* right, int32_t count, double* sl, double* sr) {
  double* w = work_[0].data();
  std::memset(w, 0, sizeof(double) * 2 * static_cast<size_t>(n_));
  for (int32_t k = 0; k < count; ++k) {
    w[2 * k] = left[k];
    w[2 * k + 1] = right[k];
  }
  fft::ExecuteFftPlan(forward_[0]);
  // L[k] = (Z[k] + conj Z[n-k]) / 2, R[k] = (Z[k] - conj Z[n-k]) / 2i
  for (int32_t k = 0; k < n_; ++k) {
    const int32_t m = (n_ - k) & (n_ - 1);
    const double zr = w[2 * k], zi = w[2 * k + 1], cr = w[2 * m], ci = -w[2 * m + 1];
    sl[2 * k] = 0.5 * (zr + cr);
    sl[2 * k + 1] = 0.5 * (zi + ci);
    sr[2 * k] = 0.5 * (zi - ci);
    sr[2 * k + 1] = -0.5 * (zr - cr);
  }
}

void FftPair::BackwardAddBoth(const double* sl, const double* sr, double* outL, double* outR) {
  double* w = work_[0].data();
  // L + i R: both results are real, so they come back as the real and imaginary parts
  for (int32_t k = 0; k < n_; ++k) {
    w[2 * k] = sl[2 * k] - sr[2 * k + 1];
    w[2 * k + 1] = sl[2 * k + 1] + sr[2 * k];
  }
  fft::ExecuteFftPlan(backward_[0]);
  const double scale = 1.0 / (2.0 * n_);
  for (int32_t k = 0; k < n_; ++k) {
    outL[k] += w[2 * k] * scale;
    outR[k] += w[2 * k + 1] * scale;
  }
}

}  // namespace impulsereverb
